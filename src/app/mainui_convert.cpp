// The Convert button.
#include "mainui.h"

#include "ui_main.h"

void mainUi::wireConverter() {}

