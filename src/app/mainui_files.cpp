// Document files and the unsaved-changes guard.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireFileCommands() {}

