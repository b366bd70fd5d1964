// The settings store: the restore at start-up, the view panels, the editor themes and the folder
// in which the file dialogs start. Every test runs on a temporary settings location.
#include "mainui.h"
#include "special_files.h"
#include "ui_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

QSettings store() {
    return QSettings(QStringLiteral("Velmora Studios"), QStringLiteral("Velmora Ravinta"));
}

// The panel of a settings key with its View menu action.
struct Panel {
    QWidget* widget;
    QAction* action;
};

Panel panel(mainUi& w, const QString& key) {
    Ui::main& ui = *w.ui;
    if (key == QLatin1String("toolbar"))
        return {ui.frameToolbar, ui.actionToolbar};
    if (key == QLatin1String("keyboard"))
        return {ui.frameKb, ui.actionKeyboard};
    if (key == QLatin1String("convert"))
        return {ui.frameConvert, ui.actionConverter};
    return {ui.statusBar, ui.actionStatusbar};
}

const QStringList panelKeys = {"toolbar", "keyboard", "convert", "statusbar"};

// Theme action object names in the order of the Styles menu, theme value "1" first.
const QStringList themeActions = {"actionGeneric", "actionAtom",    "actionPellanor",
                                  "actionMonokai", "actionNucleus", "actionSublimeText"};

// The one checked theme action, or a description of what is wrong.
QString checkedTheme(mainUi& w) {
    QStringList checked;
    for (const QString& name : themeActions)
        if (w.findChild<QAction*>(name)->isChecked())
            checked << name;
    return checked.join(QLatin1Char(','));
}

std::unique_ptr<mainUi> activeWindow() {
    auto w = std::make_unique<mainUi>();
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the window did not become active");
    return w;
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
    // A settings folder of this process alone (a shared test location would let test programs
    // that run in parallel overwrite each other's values).
    QTemporaryDir settingsHome;

private slots:
    void initTestCase() {
        QVERIFY(settingsHome.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        registerApplicationFonts();
        // Never the user's own store.
        QCOMPARE(store().fileName(),
                 settingsHome.filePath(QStringLiteral("Velmora Studios/Velmora Ravinta.conf")));
    }
    void init() {
        QSettings s = store();
        s.clear();
        s.sync();
    }

    // Each panel key over the stored values: "1" shows and checks, "0" hides and unchecks,
    // anything else leaves the start-up state; the restore writes nothing back.
    void restorePanels_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored"); // invalid: absent
        QTest::addColumn<bool>("shown");
        for (const QString& key : panelKeys) {
            const bool byDefault = key != QLatin1String("keyboard");
            const QByteArray k = key.toLatin1();
            QTest::newRow(k + " absent") << key << QVariant() << byDefault;
            QTest::newRow(k + " 0") << key << QVariant("0") << false;
            QTest::newRow(k + " 1") << key << QVariant("1") << true;
            QTest::newRow(k + " 7") << key << QVariant("7") << byDefault;
            QTest::newRow(k + " abc") << key << QVariant("abc") << byDefault;
            QTest::newRow(k + " empty") << key << QVariant("") << byDefault;
        }
    }
    void restorePanels() {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        if (stored.isValid())
            store().setValue(key, stored);
        mainUi w;
        const Panel p = panel(w, key);
        QCOMPARE(!p.widget->isHidden(), shown);
        QCOMPARE(p.action->isChecked(), shown);
        for (const QString& other : panelKeys) {
            if (other == key)
                continue;
            const Panel o = panel(w, other);
            QCOMPARE(!o.widget->isHidden(), other != QLatin1String("keyboard"));
            QCOMPARE(o.action->isChecked(), other != QLatin1String("keyboard"));
        }
        QSettings s = store();
        QCOMPARE(s.value(key), stored);
        QStringList expectedKeys = {"theme"};
        if (stored.isValid())
            expectedKeys << key;
        expectedKeys.sort();
        QCOMPARE(s.allKeys(), expectedKeys);
    }

    // The stored theme is applied at start; anything unrecognised becomes Generic and "1".
    void restoreTheme_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QString>("after");
        const QString generic;
        QTest::newRow("absent") << QVariant() << "actionGeneric" << generic << "1";
        QTest::newRow("0") << QVariant("0") << "actionGeneric" << generic << "1";
        QTest::newRow("1") << QVariant("1") << "actionGeneric" << generic << "1";
        QTest::newRow("2") << QVariant("2") << "actionAtom"
                           << "color: #9ca4ca; background-color: #31343F;"
                           << "2";
        QTest::newRow("3") << QVariant("3") << "actionPellanor"
                           << "color: #547B6F; background-color: #B3C0D1;"
                           << "3";
        QTest::newRow("6") << QVariant("6") << "actionSublimeText"
                           << "color: #74705F; background-color: #2B2C27;"
                           << "6";
        QTest::newRow("7") << QVariant("7") << "actionGeneric" << generic << "1";
        QTest::newRow("abc") << QVariant("abc") << "actionGeneric" << generic << "1";
        QTest::newRow(" 3") << QVariant(" 3") << "actionGeneric" << generic << "1";
    }
    void restoreTheme() {
        QFETCH(QVariant, stored);
        QFETCH(QString, action);
        QFETCH(QString, styleSheet);
        QFETCH(QString, after);
        if (stored.isValid())
            store().setValue(QStringLiteral("theme"), stored);
        mainUi w;
        QCOMPARE(checkedTheme(w), action);
        QCOMPARE(w.ui->editorEdit->styleSheet(), styleSheet);
        QCOMPARE(store().value(QStringLiteral("theme")).toString(), after);
    }

    // The View menu toggles: panel and stored value follow, the action keeps its own mark.
    void panelToggles_data() {
        QTest::addColumn<QString>("key");
        for (const QString& key : panelKeys)
            QTest::newRow(key.toLatin1()) << key;
    }
    void panelToggles() {
        QFETCH(QString, key);
        auto w = activeWindow();
        const Panel p = panel(*w, key);
        const bool before = !p.widget->isHidden();
        for (bool expected : {!before, before}) {
            w->ui->fontSizeCbox->setFocus();
            p.action->trigger();
            QCOMPARE(!p.widget->isHidden(), expected);
            QCOMPARE(p.widget->isVisible(), expected);
            QCOMPARE(p.action->isChecked(), expected);
            QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
            QCOMPARE(store().value(key).toString(), expected ? "1" : "0");
        }
    }

    // The tool-bar button flips the panel and the menu's mark; pressed twice, all is back.
    void keyboardButtonTwice() {
        auto w = activeWindow();
        for (bool expected : {true, false}) {
            w->ui->fontSizeCbox->setFocus();
            QTest::mouseClick(w->ui->oskbBtn, Qt::LeftButton);
            QCOMPARE(!w->ui->frameKb->isHidden(), expected);
            QCOMPARE(w->ui->actionKeyboard->isChecked(), expected);
            QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
            QCOMPARE(store().value(QStringLiteral("keyboard")).toString(), expected ? "1" : "0");
        }
        // The menu toggle after the button still agrees with the panel.
        w->ui->actionKeyboard->trigger();
        QVERIFY(!w->ui->frameKb->isHidden());
        QVERIFY(w->ui->actionKeyboard->isChecked());
    }

    // Hide All survives a restart; Show All brings everything back and stores "1" four times.
    void showAndHideAll() {
        {
            auto w = activeWindow();
            w->ui->actionHideAll->trigger();
            for (const QString& key : panelKeys) {
                const Panel p = panel(*w, key);
                QVERIFY(p.widget->isHidden());
                QVERIFY(!p.action->isChecked());
                QCOMPARE(store().value(key).toString(), QStringLiteral("0"));
            }
            QVERIFY(w->ui->menubar->isVisible());
            QVERIFY(w->ui->editorEdit->isVisible());
            QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
        }
        auto w = activeWindow();
        for (const QString& key : panelKeys) {
            QVERIFY(panel(*w, key).widget->isHidden());
            QVERIFY(!panel(*w, key).action->isChecked());
        }
        w->ui->fontSizeCbox->setFocus();
        w->ui->actionShowAll->trigger();
        for (const QString& key : panelKeys) {
            const Panel p = panel(*w, key);
            QVERIFY(p.widget->isVisible());
            QVERIFY(p.action->isChecked());
            QCOMPARE(store().value(key).toString(), QStringLiteral("1"));
        }
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
    }

    // Each theme: its style sheet on the editor alone, exactly one mark, the stored value, the
    // focus left where it was. Choosing it a second time keeps it checked.
    void themes_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("styleSheet");
        QTest::addColumn<QString>("value");
        QTest::newRow("Generic") << "actionGeneric"
                                 << ""
                                 << "1";
        QTest::newRow("Atom") << "actionAtom"
                              << "color: #9ca4ca; background-color: #31343F;"
                              << "2";
        QTest::newRow("Pellanor") << "actionPellanor"
                                  << "color: #547B6F; background-color: #B3C0D1;"
                                  << "3";
        QTest::newRow("Monokai") << "actionMonokai"
                                 << "color: #B2AD9E; background-color: #303030;"
                                 << "4";
        QTest::newRow("Nucleus") << "actionNucleus"
                                 << "color: #A3A49D; background-color: #2E3439;"
                                 << "5";
        QTest::newRow("Sublime Text") << "actionSublimeText"
                                      << "color: #74705F; background-color: #2B2C27;"
                                      << "6";
    }
    void themes() {
        QFETCH(QString, action);
        QFETCH(QString, styleSheet);
        QFETCH(QString, value);
        store().setValue(QStringLiteral("theme"), action == "actionAtom" ? "4" : "2");
        auto w = activeWindow();
        QAction* theme = w->findChild<QAction*>(action);
        for (int round = 0; round < 2; ++round) {
            w->ui->fontSizeCbox->setFocus();
            theme->trigger();
            QCOMPARE(checkedTheme(*w), action);
            QCOMPARE(w->ui->editorEdit->styleSheet(), styleSheet);
            QVERIFY(w->styleSheet().isEmpty());
            QCOMPARE(store().value(QStringLiteral("theme")).toString(), value);
            QCOMPARE(QApplication::focusWidget(), w->ui->fontSizeCbox);
        }
    }

    // Pellanor and the keyboard, chosen by the user, come back at the next start.
    void choicesSurviveRestart() {
        {
            mainUi w;
            w.ui->actionPellanor->trigger();
            w.ui->actionKeyboard->trigger();
        }
        mainUi w;
        QCOMPARE(checkedTheme(w), QStringLiteral("actionPellanor"));
        QCOMPARE(w.ui->editorEdit->styleSheet(),
                 QStringLiteral("color: #547B6F; background-color: #B3C0D1;"));
        QVERIFY(!w.ui->frameKb->isHidden());
        QVERIFY(w.ui->actionKeyboard->isChecked());
    }

    // A settings file that is not a regular file (a FIFO, a link to a device), the program's own
    // or the organisation's, or such a file where the store keeps its lock: the window starts at
    // once with the defaults, and the file is left as it is, also when the window goes. A writer
    // stands by at a FIFO, so that a start that reads it gets settings (which the check then
    // catches) instead of hanging the test.
    void unusableSettingsFileLeftAlone_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("organisation");
        QTest::addColumn<QString>("suffix"); // after the settings file's name
        QTest::newRow("FIFO") << "fifo" << false << QString();
        QTest::newRow("link to a device") << "device" << false << QString();
        QTest::newRow("organisation's file a FIFO") << "fifo" << true << QString();
        QTest::newRow("lock file a FIFO") << "fifo" << false << ".lock";
        QTest::newRow("lock file a link to a device") << "device" << false << ".lock";
    }
    void unusableSettingsFileLeftAlone() {
        QFETCH(QString, kind);
        QFETCH(bool, organisation);
        QFETCH(QString, suffix);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        store().setValue(QStringLiteral("keyboard"), QStringLiteral("1"));
        const QString file =
            (organisation ? settingsHome.filePath(QStringLiteral("Velmora Studios.conf"))
                          : store().fileName()) +
            suffix;
        const QByteArray name = QFile::encodeName(file);
        QFile::remove(file);
        QString device;
        std::thread writer;
        if (kind == QLatin1String("fifo")) {
            QVERIFY(mkfifo(name.constData(), 0600) == 0);
            writer = std::thread([name] {
                const int fd = ::open(name.constData(), O_WRONLY);
                if (fd >= 0) {
                    (void)!::write(fd, "[General]\ntheme=2\n", 18);
                    ::close(fd);
                }
            });
        } else {
            // /dev/null's numbers: a reader of the lock gets nothing and would take it as stale.
            device = suffix.isEmpty() ? characterDevice(temp.path(), "zero", 5)
                                      : characterDevice(temp.path(), "null", 3);
            QVERIFY(!device.isEmpty());
            QVERIFY(symlink(QFile::encodeName(device).constData(), name.constData()) == 0);
        }
        {
            mainUi w;
            const int release = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            if (writer.joinable())
                writer.join();
            if (release >= 0)
                ::close(release);
            QCOMPARE(checkedTheme(w), QStringLiteral("actionGeneric"));
            QVERIFY(w.ui->frameKb->isHidden()); // the stored "1" is not read either
            w.ui->actionAtom->trigger();        // a change that the store would write
            w.settings->sync();
        }
        const bool intact =
            kind == QLatin1String("fifo")
                ? isNode(file, S_IFIFO)
                : QFileInfo(file).symLinkTarget() == device && isNode(device, S_IFCHR);
        QFile::remove(file);
        QVERIFY(intact);
    }

    // The folder in which file dialogs start.
    void lastpath_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("kept");
        QTest::newRow("absent") << "absent" << false;
        QTest::newRow("empty") << "empty" << false;
        QTest::newRow("existing folder") << "folder" << true;
        QTest::newRow("deleted folder") << "deleted" << false;
        QTest::newRow("a file") << "file" << false;
    }
    void lastpath() {
        QFETCH(QString, kind);
        QFETCH(bool, kept);
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QString stored;
        if (kind == "empty") {
            store().setValue(QStringLiteral("lastpath"), QString());
        } else if (kind == "folder") {
            stored = temp.path();
        } else if (kind == "deleted") {
            stored = temp.filePath(QStringLiteral("gone"));
            QVERIFY(QDir().mkdir(stored));
            QVERIFY(QDir(stored).removeRecursively());
        } else if (kind == "file") {
            stored = temp.filePath(QStringLiteral("note.txt"));
            QFile file(stored);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (!stored.isEmpty())
            store().setValue(QStringLiteral("lastpath"), stored);
        mainUi w;
        QCOMPARE(w._lastpath(), kept ? stored : QDir::homePath());
        // Written while the window lives, read at the next call.
        w.settings->setValue(QStringLiteral("lastpath"), temp.path());
        QCOMPARE(w._lastpath(), temp.path());
    }
};

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
