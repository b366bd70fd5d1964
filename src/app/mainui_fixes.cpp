// The Tools menu: Persian text fixes and the whole-document rewrite.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireFixCommands() {}

