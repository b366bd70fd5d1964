// Editing commands, alignment, direction and the on-screen keyboard.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireEditCommands() {}

void mainUi::wireKeyboard() {}

