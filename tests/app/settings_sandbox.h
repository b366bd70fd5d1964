#pragma once
// Points the editor's settings store at a folder of this test program's own, so that test
// programs running side by side never see each other's values (nor the user's). Returns that
// folder.
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

inline QString useTemporarySettings() {
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    return folder.path();
}
