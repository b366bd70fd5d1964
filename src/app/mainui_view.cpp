// Settings store, view panels and editor themes.
#include "mainui.h"

#include "ui_main.h"

#include <QSettings>

void mainUi::wireViewCommands() {}

void mainUi::openSettingsAndRestore() {
    settings = new QSettings(QStringLiteral("Velmora Studios"), QStringLiteral("Velmora Ravinta"), this);
}
