// The help window, the About box and the web links.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireHelpCommands() {}

