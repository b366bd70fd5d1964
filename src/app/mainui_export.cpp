// Export to SVG, PDF and PostScript.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireExportCommands() {}

