// Document files: New, Open, drops, Save, Save As, Exit and closing the window, the
// unsaved-changes guard in front of them, the two message boxes, reading and writing files, and
// the folder kept under "lastpath". Every box and file dialog is answered by the test.
#include "dialogs.h"
#include "help.h"
#include "mainui.h"
#include "platform.h"
#include "settings_sandbox.h"
#include "special_files.h"
#include "ui_main.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What a message box looked like when it was shown.
struct SeenBox {
    // Copied out field by field rather than kept as a pointer, because the box exists only for the
    // length of the exec call that received it by reference.
    QString title, text, informative;
    // Stays NoIcon only if the box never set one; the tests expect Information, Warning or
    // Critical.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Filled through standardButton(defaultButton()), so it stays NoButton when the box has no
    // default or its default is not one of the standard buttons.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Font and minimum size are compared by the tests against Vazir at 10 points (13 on macOS) and
    // 200 by 423.
    QFont font;
    QSize minimumSize;
    // Compared by the tests with the main window, so every box must be parented to it.
    QWidget* parent = nullptr;
};

// What a file dialog was asked to show.
struct SeenFileDialog {
    // Recorded for each open or save dialog; parent must be the main window and dir the folder
    // stored under "lastpath".
    QString caption, dir, filter;
    // Null until the dialog that is recorded fills it in.
    QWidget* parent = nullptr;
};

// Answers boxes and file dialogs from scripts and records everything it was shown. A box beyond
// the script is closed without an answer; a file dialog beyond the script is cancelled.
class FakeDialogs : public Dialogs {
public:
    // The scripted answers, used front to back. When the script runs out, exec returns 0, which
    // matches no standard button and stands for a box closed without a choice.
    QList<int> buttons;
    // The scripted file choices. An entry may itself be a null QString, which cancels that dialog
    // partway through a script, as the SaveCancelled rows do.
    QStringList paths;
    QList<SeenBox> boxes;
    QList<SeenFileDialog> fileDialogs;
    // One ordered trace of both kinds of window, so a test can check how they interleave, for
    // example "Warning|Save... (*.txt)|Error" for a question answered Save whose save then fails.
    QStringList log; // box titles and "<caption> <filter>" of file dialogs, in order

    // Records what the box shows before it answers, because the caller may change or destroy the
    // box as soon as exec returns.
    int exec(QMessageBox& box) override {
        SeenBox seen;
        seen.title = box.windowTitle();
        seen.text = box.text();
        seen.informative = box.informativeText();
        seen.icon = box.icon();
        seen.buttons = box.standardButtons();
        // defaultButton() gives the push button, and standardButton maps it back to the enum so
        // that it can be compared with QMessageBox::Save or Ok.
        seen.defaultButton = box.standardButton(box.defaultButton());
        seen.font = box.font();
        seen.minimumSize = box.minimumSize();
        seen.parent = box.parentWidget();
        boxes << seen;
        log << seen.title;
        // takeFirst consumes the answer, so each box gets the next one; with {Save, Ok} the
        // question gets Save and the error box that follows gets Ok.
        return buttons.isEmpty() ? 0 : buttons.takeFirst();
    }
    // Open and save dialogs share one script and one record; the caption in the log ("Open..."
    // against "Save..." or "Save as...") is the only thing that tells them apart.
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override {
        return file(parent, caption, dir, filter);
    }
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override {
        return file(parent, caption, dir, filter);
    }

private:
    // Logs "<caption> <filter>", for example "Open... (*.*)", and returns the next scripted path,
    // or a null string (a cancelled dialog) once the script is used up.
    QString file(QWidget* parent, const QString& caption, const QString& dir,
                 const QString& filter) {
        fileDialogs << SeenFileDialog{caption, dir, filter, parent};
        log << caption + QLatin1Char(' ') + filter;
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

// The text of every unsaved-changes question; guard checks it on each box titled Warning.
const QString question =
    QStringLiteral("The document has been modified.\nDo you want to save your changes?");
// Text of the box for a file that cannot be read; its informative text stays empty in the read
// cases.
const QString openError = QStringLiteral("Error! Something went wrong. Unable to open file.");
// Text of the box for a file that cannot be written; failedWrite expects a non-empty informative
// text alongside it.
const QString saveError = QStringLiteral("Error! Something went wrong. Unable to save file.");
// Title of a window whose document has no file; the tests expect a '*' to be appended while the
// document is modified.
const QString newTitle = QStringLiteral("Velmora Ravinta 2.1.4 - New Document");

// Title of a window whose document has a file: the same prefix followed by the full path, with '*'
// appended while modified.
QString fileTitle(const QString& path) {
    return QStringLiteral("Velmora Ravinta 2.1.4 - ") + path;
}

// The editor's current text, which is what the file commands read and write.
QString text(mainUi& w) {
    return w.ui->editorEdit->toPlainText();
}

// Empty when the key is absent, which lets the tests compare it with QString() after init removed
// the key.
QString lastpath(mainUi& w) {
    return w.settings->value(QStringLiteral("lastpath")).toString();
}

// Drags `mime` over the window and drops it there, as a drop from a file manager arrives, and
// tells whether the window took the drop.
bool drop(mainUi& w, QMimeData* mime) {
    // Copy and move are both offered, so the window can choose; dropsWithoutUrls expects it to
    // pick copy.
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(QPoint(10, 10), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QDragMoveEvent move(QPoint(12, 12), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
    // The drop event is built from a QPointF position, unlike the two drag events before it, which
    // take a QPoint.
    QDropEvent event(QPointF(12, 12), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
    // Only the drop event's own acceptance is reported; a refused enter or move event does not
    // stop the drop from being sent.
    return event.isAccepted();
}

// The mime data lives on the stack; that is enough because sendEvent delivers each event
// synchronously, before drop returns.
bool dropUrls(mainUi& w, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    return drop(w, &mime);
}

} // namespace

// Each test gets a fresh window, fake dialogs and temporary folder from init, and cleanup takes
// them down in the reverse order.
class FilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeDialogs> fake;
    // Replaced for every test, so the files of one test never show up in the next.
    std::unique_ptr<QTemporaryDir> tmp;
    // Declared last; cleanup releases it first, while the fake dialogs it uses are still
    // installed.
    std::unique_ptr<mainUi> w;

    // Absolute path of a name inside this test's temporary folder; the name may include
    // subfolders, as in "saved/doc.txt".
    QString at(const QString& relative) const { return tmp->filePath(relative); }

private slots:
    // Runs once, before any test.
    void initTestCase() {
        useTemporarySettings();
        // The exit and close tests hide the only window; without this, Qt would quit the
        // application as the last window closes and end the run.
        QApplication::setQuitOnLastWindowClosed(false);
        registerApplicationFonts();
    }

    // Runs before every test function and before every data row.
    void init() {
        fake = std::make_unique<FakeDialogs>();
        setDialogs(fake.get());
        // Tests switch the platform to macOS or Windows, so it is reset to the default first.
        platform() = PlatformInfo();
        // A new folder for each test; its removal in cleanup deletes whatever the test wrote.
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        // Let the unprivileged user of the permission cases reach the files.
        QVERIFY(QFile::setPermissions(tmp->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
        // The window is made only after the fake dialogs are installed, so every box and file
        // dialog it shows goes to the fake.
        w = std::make_unique<mainUi>();
        // The settings are kept across tests, so the stored folder is cleared to make every test
        // start without one.
        w->settings->remove(QStringLiteral("lastpath"));
    }

    // Runs after every test function and data row, including skipped and failed ones.
    void cleanup() {
        // The window goes first; setDialogs(nullptr) then comes before fake.reset(), so the
        // installed pointer never points to a freed object.
        w.reset();
        setDialogs(nullptr);
        fake.reset();
        // A folder made read-only by a test must be writable again to be removed.
        if (QFileInfo::exists(at(QStringLiteral("place"))))
            QFile::setPermissions(at(QStringLiteral("place")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Undoes any platform a test set, in case the next test's init is not the first thing to
        // read it.
        platform() = PlatformInfo();
        // Deleting the folder needs "place" writable again, which is why its permissions were
        // restored above.
        tmp.reset();
    }

    // With two arguments _okmsg shows an Information box without informative text; with the extra
    // informative text and a type of 2 it shows a Critical box.
    void okmsgBox() {
        w->_okmsg(QStringLiteral("About"), QStringLiteral("one"));
        w->_okmsg(QStringLiteral("Error"), QStringLiteral("one"), QStringLiteral("two"), 2);
        QCOMPARE(fake->boxes.size(), 2);
        const SeenBox& info = fake->boxes[0];
        QCOMPARE(info.title, QStringLiteral("About"));
        QCOMPARE(info.text, QStringLiteral("one"));
        QCOMPARE(info.informative, QString());
        QCOMPARE(info.icon, QMessageBox::Information);
        const SeenBox& error = fake->boxes[1];
        QCOMPARE(error.informative, QStringLiteral("two"));
        QCOMPARE(error.icon, QMessageBox::Critical);
        for (const SeenBox& box : fake->boxes) {
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box.defaultButton, QMessageBox::Ok);
            QCOMPARE(box.font.family(), QStringLiteral("Vazir"));
            QCOMPARE(box.font.pointSize(), 10);
            // The minimum size the window applies to every box, checked with the font and parent
            // for both kinds.
            QCOMPARE(box.minimumSize, QSize(200, 423));
            QCOMPARE(box.parent, static_cast<QWidget*>(w.get()));
        }
    }

    // msgtype picks the icon (1 Information, 2 Critical, 3 Warning); the button pressed picks the
    // returned string.
    void savemsgBox_data() {
        QTest::addColumn<int>("msgtype");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("result");
        // Save is answered with the string "Save", whatever the icon.
        QTest::newRow("Save") << 3 << int(QMessageBox::Warning) << int(QMessageBox::Save) << "Save";
        QTest::newRow("Discard") << 1 << int(QMessageBox::Information) << int(QMessageBox::Discard)
                                 << "Discard";
        // Cancel yields a null string, the same as a box closed without a choice.
        QTest::newRow("Cancel") << 2 << int(QMessageBox::Critical) << int(QMessageBox::Cancel)
                                << QString();
        // Answer 0 matches no button, as when the box is closed from its title bar; the result is
        // null as for Cancel.
        QTest::newRow("closed otherwise") << 3 << int(QMessageBox::Warning) << 0 << QString();
    }
    void savemsgBox() {
        QFETCH(int, msgtype);
        QFETCH(int, icon);
        QFETCH(int, button);
        QFETCH(QString, result);
        fake->buttons = {button};
        // The informative text passed here is empty, so only title, text and type shape the box.
        const QString answer = w->_savemsg(QStringLiteral("Warning"), question, QString(), msgtype);
        QCOMPARE(answer, result);
        // QCOMPARE treats a null and an empty QString as equal, so this line checks separately
        // that Cancel gives a null and not an empty string.
        QCOMPARE(answer.isNull(), result.isNull());
        QCOMPARE(fake->boxes.size(), 1);
        const SeenBox& box = fake->boxes[0];
        QCOMPARE(int(box.icon), icon);
        QCOMPARE(box.text, question);
        // All three buttons are always offered, with Save as the default, whatever the type.
        QCOMPARE(box.buttons, QMessageBox::Save | QMessageBox::Cancel | QMessageBox::Discard);
        QCOMPARE(box.defaultButton, QMessageBox::Save);
        QCOMPARE(box.font.family(), QStringLiteral("Vazir"));
        QCOMPARE(box.font.pointSize(), 10);
        QCOMPARE(box.minimumSize, QSize(200, 423));
        QCOMPARE(box.parent, static_cast<QWidget*>(w.get()));
    }

    // The platform is set before this second window is made, so the macOS font size is in force
    // whenever that window picks its font.
    void macBoxesUseLargerFont() {
        platform().os = PlatformInfo::Os::MacOS;
        // A window on the stack beside w; it uses the same fake dialogs and is destroyed as the
        // test ends.
        mainUi mac;
        mac._okmsg(QStringLiteral("About"), QStringLiteral("one"));
        QCOMPARE(fake->boxes.size(), 1);
        QCOMPARE(fake->boxes[0].font.pointSize(), 13);
    }

    // Every command that would lose changes, with every answer to the question. The document is
    // new and modified ("unsaved"); Save writes it to saved/doc.txt; Open and drops bring
    // other/file.txt. "none" is the same command on a fresh, unchanged document, and "SaveFails"
    // a save dialog that names a folder that does not exist.
    void guard_data() {
        // The command tried: new, open, drop, exit or close.
        QTest::addColumn<QString>("command");
        // none (unchanged document), Save, SaveCancelled, SaveFails, Discard or Cancel.
        QTest::addColumn<QString>("answer");
        // The fake's log joined with '|'; empty when no box or dialog appears.
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("end");    // kept | new | opened | closed
        QTest::addColumn<QString>("folder"); // lastpath stored, "" when none
        // The question, then the save dialog, which appears because the new document has no file
        // yet.
        const QString save = QStringLiteral("Warning|Save... (*.txt)");
        // After the save dialog names a folder that does not exist, the write fails and the error
        // box follows.
        const QString failed = save + QStringLiteral("|Error");
        // An unchanged document needs no question, so New acts at once and shows nothing.
        QTest::newRow("new none") << "new"
                                  << "none"
                                  << ""
                                  << "new"
                                  << "";
        // The question answered Save writes saved/doc.txt, stores its folder, then makes a new
        // document.
        QTest::newRow("new Save") << "new"
                                  << "Save" << save << "new"
                                  << "saved";
        // Cancelling the save dialog cancels New as well; nothing is stored under "lastpath".
        QTest::newRow("new SaveCancelled") << "new"
                                           << "SaveCancelled" << save << "kept"
                                           << "";
        // The failed save still stores its folder, because the folder is stored before the write.
        QTest::newRow("new SaveFails") << "new"
                                       << "SaveFails" << failed << "kept"
                                       << "missing";
        // Discard throws the changes away without a dialog and goes on with New.
        QTest::newRow("new Discard") << "new"
                                     << "Discard"
                                     << "Warning"
                                     << "new"
                                     << "";
        // Cancel stops the command; the document stays as it was.
        QTest::newRow("new Cancel") << "new"
                                    << "Cancel"
                                    << "Warning"
                                    << "kept"
                                    << "";

        // Open without a question: its dialog, then other/file.txt, whose folder is stored.
        QTest::newRow("open none") << "open"
                                   << "none"
                                   << "Open... (*.*)"
                                   << "opened"
                                   << "other";
        // After a successful Save the open dialog follows; "lastpath" ends at "other" because Open
        // stores its folder after the save stored "saved".
        QTest::newRow("open Save") << "open"
                                   << "Save" << save + "|Open... (*.*)"
                                   << "opened"
                                   << "other";
        // A cancelled save ends the command before the open dialog is shown.
        QTest::newRow("open SaveCancelled") << "open"
                                            << "SaveCancelled" << save << "kept"
                                            << "";
        QTest::newRow("open SaveFails") << "open"
                                        << "SaveFails" << failed << "kept"
                                        << "missing";
        // Discard goes straight to the open dialog.
        QTest::newRow("open Discard") << "open"
                                      << "Discard"
                                      << "Warning|Open... (*.*)"
                                      << "opened"
                                      << "other";
        QTest::newRow("open Cancel") << "open"
                                     << "Cancel"
                                     << "Warning"
                                     << "kept"
                                     << "";

        // A drop opens the dropped file without a dialog and leaves "lastpath" alone, so the
        // folder column stays empty.
        QTest::newRow("drop none") << "drop"
                                   << "none"
                                   << ""
                                   << "opened"
                                   << "";
        // Only the save stores a folder here; the drop that follows does not.
        QTest::newRow("drop Save") << "drop"
                                   << "Save" << save << "opened"
                                   << "saved";
        QTest::newRow("drop SaveCancelled") << "drop"
                                            << "SaveCancelled" << save << "kept"
                                            << "";
        QTest::newRow("drop SaveFails") << "drop"
                                        << "SaveFails" << failed << "kept"
                                        << "missing";
        QTest::newRow("drop Discard") << "drop"
                                      << "Discard"
                                      << "Warning"
                                      << "opened"
                                      << "";
        QTest::newRow("drop Cancel") << "drop"
                                     << "Cancel"
                                     << "Warning"
                                     << "kept"
                                     << "";

        // exit and close share the same six rows; the row name joins the command and the answer,
        // as in "close Discard".
        for (const char* command : {"exit", "close"}) {
            const QString c = QLatin1String(command);
            QTest::addRow("%s none", command) << c << "none"
                                              << ""
                                              << "closed"
                                              << "";
            QTest::addRow("%s Save", command) << c << "Save" << save << "closed"
                                              << "saved";
            QTest::addRow("%s SaveCancelled", command) << c << "SaveCancelled" << save << "kept"
                                                       << "";
            QTest::addRow("%s SaveFails", command) << c << "SaveFails" << failed << "kept"
                                                   << "missing";
            QTest::addRow("%s Discard", command) << c << "Discard"
                                                 << "Warning"
                                                 << "closed"
                                                 << "";
            QTest::addRow("%s Cancel", command) << c << "Cancel"
                                                << "Warning"
                                                << "kept"
                                                << "";
        }
    }
    // Each row makes a document that is modified unless the answer is "none", scripts the answers,
    // runs the command and checks the boxes, files, stored folder and final state.
    void guard() {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, log);
        QFETCH(QString, end);
        QFETCH(QString, folder);

        // Where Save writes, where Open and drops read from, and a path in a folder that does not
        // exist, for the failing save.
        const QString saved = at(QStringLiteral("saved/doc.txt"));
        const QString opened = at(QStringLiteral("other/file.txt"));
        const QString missing = at(QStringLiteral("missing/doc.txt"));
        QVERIFY(QDir().mkpath(at(QStringLiteral("saved"))));
        put(opened, "file text\n");

        // Both windows are shown so the closing rows can check that each of them is hidden.
        w->show();
        w->helpUi->show();
        // setPlainText is what makes the document modified; the next line checks that.
        if (answer != QLatin1String("none"))
            w->ui->editorEdit->setPlainText(QStringLiteral("unsaved"));
        QCOMPARE(w->document().isModified(), answer != QLatin1String("none"));

        // The two failing or cancelled save rows script Save and then Ok; Ok answers the error box
        // of SaveFails and is never used by SaveCancelled.
        if (answer == QLatin1String("Save"))
            fake->buttons = {QMessageBox::Save};
        else if (answer == QLatin1String("SaveCancelled") || answer == QLatin1String("SaveFails"))
            fake->buttons = {QMessageBox::Save, QMessageBox::Ok};
        else if (answer == QLatin1String("Discard"))
            fake->buttons = {QMessageBox::Discard};
        else if (answer == QLatin1String("Cancel"))
            fake->buttons = {QMessageBox::Cancel};
        // Save names saved/doc.txt and then, for Open, other/file.txt. Every other answer has only
        // opened, which rows that show no dialog leave unused.
        if (answer == QLatin1String("Save"))
            fake->paths = QStringList{saved, opened};
        else if (answer == QLatin1String("SaveCancelled"))
            fake->paths = QStringList{QString()};
        else if (answer == QLatin1String("SaveFails"))
            fake->paths = QStringList{missing};
        else
            fake->paths = QStringList{opened};

        // A drop must be accepted even when the question that follows ends with the document kept.
        if (command == QLatin1String("new"))
            w->_new();
        else if (command == QLatin1String("open"))
            w->_open();
        else if (command == QLatin1String("drop"))
            QVERIFY(dropUrls(*w, {QUrl::fromLocalFile(opened)}));
        else if (command == QLatin1String("exit"))
            w->_exit();
        else
            w->close();

        // Checks which windows appeared and in what order, the clearest sign of which path the
        // command took.
        QCOMPARE(fake->log.join(QLatin1Char('|')), log);
        // Warning boxes must be the unsaved-changes question; any other box must be the save
        // error.
        for (const SeenBox& box : fake->boxes) {
            if (box.title == QLatin1String("Warning")) {
                QCOMPARE(box.text, question);
                QCOMPARE(box.icon, QMessageBox::Warning);
                QCOMPARE(box.informative, QString());
            } else {
                QCOMPARE(box.text, saveError);
                QCOMPARE(box.icon, QMessageBox::Critical);
            }
        }
        for (const SeenFileDialog& dialog : fake->fileDialogs)
            QCOMPARE(dialog.parent, static_cast<QWidget*>(w.get()));

        // Each row's folder column names the folder expected under "lastpath", relative to the
        // temporary folder.
        QCOMPARE(lastpath(*w), folder.isEmpty() ? QString() : at(folder));
        if (answer == QLatin1String("Save"))
            QCOMPARE(contents(saved), QByteArray("unsaved"));
        else
            QVERIFY(!QFile::exists(saved));
        // The failing save never creates the missing folder or its file.
        QVERIFY(!QFile::exists(missing));

        // Exit and close hide the help window as well as the main one, and only when the command
        // goes through.
        QCOMPARE(w->isVisible(), end != QLatin1String("closed"));
        QCOMPARE(w->helpUi->isVisible(), end != QLatin1String("closed"));
        // "kept": the command was cancelled, so the unsaved text, the missing file name and the
        // '*' in the title all remain.
        if (end == QLatin1String("kept")) {
            QCOMPARE(text(*w), QStringLiteral("unsaved"));
            QCOMPARE(w->document().fileName(), QString());
            QCOMPARE(w->windowTitle(), newTitle + QLatin1Char('*'));
            QVERIFY(w->document().isModified());
        } else if (end == QLatin1String("new")) {
            QCOMPARE(text(*w), QString());
            QCOMPARE(w->document().fileName(), QString());
            QCOMPARE(w->windowTitle(), newTitle);
            QVERIFY(!w->document().isModified());
        } else if (end == QLatin1String("opened")) {
            QCOMPARE(text(*w), QStringLiteral("file text\n"));
            QCOMPARE(w->document().fileName(), opened);
            QCOMPARE(w->windowTitle(), fileTitle(opened));
            QVERIFY(!w->document().isModified());
        } else {
            QVERIFY(!w->document().isModified());
        }
    }

    // Reading a file through Open: what the bytes become, or the error box with the document left
    // as it was. The document before holds earlier.txt, unchanged.
    void read_data() {
        // The bytes on disk, whether Open should accept them, and the editor's text afterwards.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("expected");
        const QString persian = QString::fromUtf8("سلام دنیا");
        QTest::newRow("LF") << QByteArray("one\ntwo\n") << true << "one\ntwo\n";
        // Line ends are turned into LF when read.
        QTest::newRow("CR LF") << QByteArray("one\r\ntwo\r\n") << true << "one\ntwo\n";
        QTest::newRow("CR") << QByteArray("one\rtwo\r") << true << "one\ntwo\n";
        // Traced: "\r\n" gives \n twice, "\r" after b gives \n, "\n\r" after c is two line ends,
        // so the result is "a\n\nb\nc\n\nd".
        QTest::newRow("mixed, CR LF not doubled")
            << QByteArray("a\r\n\r\nb\rc\n\rd") << true << "a\n\nb\nc\n\nd";
        QTest::newRow("Persian") << persian.toUtf8() << true << persian;
        // The byte-order mark is not stripped; it reaches the editor as U+FEFF and save_data
        // writes it back.
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF") + persian.toUtf8()
                                              << true << QString(QChar(0xFEFF)) + persian;
        // An empty file is read without error, giving empty text.
        QTest::newRow("empty file") << QByteArray() << true << QString();
        // Each byte sequence from here on is rejected as UTF-8, so Open shows the error box.
        QTest::newRow("Windows-1256 Persian") << QByteArray("\xD3\xE1\xC7\xE3") << false << "";
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9") << false << "";
        QTest::newRow("truncated sequence at the end") << QByteArray("ab\xD8") << false << "";
        QTest::newRow("encoded surrogate") << QByteArray("a\xED\xA0\x80") << false << "";
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false << "";
    }
    // A first Open gives the document a file, so that a failed second Open can be seen keeping it.
    void read() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QString, expected);
        const QString earlier = at(QStringLiteral("earlier.txt"));
        const QString path = at(QStringLiteral("in/file.txt"));
        put(earlier, "earlier");
        put(path, bytes);
        fake->paths = QStringList{earlier, path};
        w->_open();
        QCOMPARE(w->document().fileName(), earlier);

        w->_open();
        // The folder of the second file is stored even when reading it then fails.
        QCOMPARE(lastpath(*w), at(QStringLiteral("in"))); // stored before reading
        if (readable) {
            QVERIFY(fake->boxes.isEmpty());
            QCOMPARE(text(*w), expected);
            QCOMPARE(w->document().fileName(), path);
            QCOMPARE(w->windowTitle(), fileTitle(path));
        } else {
            // Two open dialogs, then one error box; the unchanged document raised no question.
            QCOMPARE(fake->log, QStringList({"Open... (*.*)", "Open... (*.*)", "Error"}));
            QCOMPARE(fake->boxes[0].text, openError);
            QCOMPARE(fake->boxes[0].informative, QString());
            QCOMPARE(fake->boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(text(*w), QStringLiteral("earlier"));
            QCOMPARE(w->document().fileName(), earlier);
            QCOMPARE(w->windowTitle(), fileTitle(earlier));
        }
        // Unmodified both after a successful read and after a refused one.
        QVERIFY(!w->document().isModified());
    }

    // Paths that cannot be read at all, opened after Discard over a modified document with a
    // file: the error box, and text, file name, title and modified state as they were.
    void unreadablePathKeepsModifiedDocument_data() {
        // Three ways for the target to fail: a folder, a file without read permission, or a file
        // that is not valid UTF-8.
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("no read permission") << "no read permission";
        QTest::newRow("not UTF-8") << "not UTF-8";
    }
    // Open earlier.txt, edit it, answer Discard to the question, then fail to open the target; all
    // of the earlier state must survive.
    void unreadablePathKeepsModifiedDocument() {
        QFETCH(QString, kind);
        const QString earlier = at(QStringLiteral("earlier.txt"));
        put(earlier, "earlier");
        fake->paths = QStringList{earlier};
        w->_open();
        w->ui->editorEdit->setPlainText(QStringLiteral("edited"));

        QString path = at(QStringLiteral("target"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("not UTF-8")) {
            // Bytes that are not valid UTF-8.
            put(path, "\xE4\xE5\xE6");
        } else {
            put(path, "readable text");
            // Write permission only; the owner cannot read the file, which holds for a user other
            // than root.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        // Discard answers the question that the edited document raises before the open dialog.
        fake->buttons = {QMessageBox::Discard};
        fake->paths = QStringList{path};
        {
            // Open runs as an unprivileged user so that the missing read permission takes effect.
            AsUnprivileged user;
            if (user.failed)
                QSKIP("running as root and cannot switch to an unprivileged user");
            w->_open();
        }
        // The question comes before the open dialog, and the error box after it.
        QCOMPARE(fake->log, QStringList({"Open... (*.*)", "Warning", "Open... (*.*)", "Error"}));
        QCOMPARE(fake->boxes.last().text, openError);
        QCOMPARE(text(*w), QStringLiteral("edited"));
        QCOMPARE(w->document().fileName(), earlier);
        // The '*' remains because the discarded changes were never thrown away.
        QCOMPARE(w->windowTitle(), fileTitle(earlier) + QLatin1Char('*'));
        QVERIFY(w->document().isModified());
        // The target lies directly in the temporary folder, so the first Open and the failed one
        // both store that folder.
        QCOMPARE(lastpath(*w), tmp->path());
    }

    // Open that finds nothing to read (dialog cancelled, or a path that does not exist): no box,
    // the text and title stay, the document loses its file, the next Save asks for a name.
    void openFindingNothing_data() {
        // An empty entry means the dialog is cancelled; a name means a path that is never created.
        QTest::addColumn<QString>("chosen");
        QTest::newRow("cancelled") << "";
        QTest::newRow("missing path") << "gone.txt";
    }
    void openFindingNothing() {
        QFETCH(QString, chosen);
        const QString earlier = at(QStringLiteral("earlier.txt"));
        put(earlier, "earlier");
        // The second choice is a null string (a cancel) or a path in the temporary folder that
        // does not exist.
        fake->paths = QStringList{earlier, chosen.isEmpty() ? QString() : at(chosen)};
        w->_open();
        w->_open();
        QCOMPARE(fake->boxes.size(), 0);
        QCOMPARE(text(*w), QStringLiteral("earlier"));
        QCOMPARE(w->windowTitle(), fileTitle(earlier));
        // The title still names earlier.txt, but the document no longer has a file.
        QCOMPARE(w->document().fileName(), QString());
        QCOMPARE(lastpath(*w), tmp->path()); // from the first Open only
        fake->paths = QStringList{QString()};
        // With no file the save dialog appears; the script is empty, so it is cancelled and the
        // save fails.
        QVERIFY(!w->_save());
        QCOMPARE(fake->log.last(), QStringLiteral("Save... (*.txt)"));
        // earlier.txt is never written over, because the document no longer points to it.
        QCOMPARE(contents(earlier), QByteArray("earlier"));
    }

    // After Discard, Open that finds nothing leaves the document modified with its text.
    void openAfterDiscardFindingNothing() {
        w->ui->editorEdit->setPlainText(QStringLiteral("unsaved"));
        fake->buttons = {QMessageBox::Discard};
        w->_open();
        // The question, then the dialog; no error box, because nothing was chosen.
        QCOMPARE(fake->log, QStringList({"Warning", "Open... (*.*)"}));
        QCOMPARE(text(*w), QStringLiteral("unsaved"));
        QCOMPARE(w->windowTitle(), newTitle + QLatin1Char('*'));
        QVERIFY(w->document().isModified());
    }

    // Open offers the same files whether or not it first asked about unsaved changes: after Save,
    // after Discard and on an unchanged document its dialog is given the one filter, and the file
    // chosen there, not named .txt, is read on every path.
    void openFilterSameWithOrWithoutQuestion() {
        // A file not named .txt, which the "(*.*)" filter still offers.
        const QString notes = at(QStringLiteral("notes.md"));
        const QString saved = at(QStringLiteral("saved.txt"));
        put(notes, "notes");
        // Returns the filters of the Open dialogs seen since the last call and clears the record,
        // so each round sees only its own dialogs.
        const auto openFilter = [&] {
            QStringList filters;
            for (const SeenFileDialog& dialog : fake->fileDialogs)
                if (dialog.caption == QLatin1String("Open..."))
                    filters << dialog.filter;
            fake->fileDialogs.clear();
            return filters;
        };

        fake->paths = QStringList{notes};
        w->_open();
        QVERIFY(fake->boxes.isEmpty());
        const QStringList unasked = openFilter();
        QCOMPARE(unasked, QStringList{QStringLiteral("(*.*)")});
        QCOMPARE(text(*w), QStringLiteral("notes"));

        // Discard first, then Save, so both answers are compared with the Open that asked no
        // question.
        for (const QMessageBox::StandardButton answer : {QMessageBox::Discard, QMessageBox::Save}) {
            // The document is unchanged at this point, so New asks nothing.
            w->_new();
            w->ui->editorEdit->setPlainText(QStringLiteral("unsaved"));
            // Clears the boxes of the earlier rounds, so only this round's question is counted.
            fake->boxes.clear();
            fake->buttons = {answer};
            // Save needs a name for the new document first, and then the file to open.
            fake->paths =
                answer == QMessageBox::Save ? QStringList{saved, notes} : QStringList{notes};
            w->_open();
            QCOMPARE(fake->boxes.size(), 1);
            QCOMPARE(fake->boxes[0].text, question);
            QCOMPARE(openFilter(), unasked);
            QCOMPARE(text(*w), QStringLiteral("notes"));
            QCOMPARE(w->document().fileName(), notes);
            QVERIFY(!w->document().isModified());
        }
        // Written in the Save round, whose new document held "unsaved".
        QCOMPARE(contents(saved), QByteArray("unsaved"));
    }

    // The dialogs start in the folder _lastpath gives.
    void dialogsStartInLastFolder() {
        // The dialogs must start in this folder, not in the home folder.
        const QString folder = at(QStringLiteral("start"));
        QVERIFY(QDir().mkpath(folder));
        w->settings->setValue(QStringLiteral("lastpath"), folder);
        // No path is scripted, so all three dialogs are cancelled and nothing is written.
        w->_open();
        w->_saveAs();
        // The document has no file, so Save also shows its dialog, the third.
        w->_save();
        QCOMPARE(fake->fileDialogs.size(), 3);
        for (const SeenFileDialog& dialog : fake->fileDialogs)
            QCOMPARE(dialog.dir, folder);
        QCOMPARE(fake->log,
                 QStringList({"Open... (*.*)", "Save as... (*.txt)", "Save... (*.txt)"}));
    }

    // Saving an opened file writes its text back in UTF-8 with the platform's line ends; a kept
    // byte-order mark and no-break spaces come back as they were.
    void save_data() {
        // Whether the platform is set to Windows before saving, the bytes read and the bytes
        // written.
        QTest::addColumn<bool>("windows");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("LF") << false << QByteArray("one\ntwo\n") << QByteArray("one\ntwo\n");
        // Reading turns CR LF into LF, and on other platforms the save writes LF.
        QTest::newRow("CR LF read, LF written")
            << false << QByteArray("one\r\ntwo\r\n") << QByteArray("one\ntwo\n");
        QTest::newRow("CR read, LF written")
            << false << QByteArray("one\rtwo") << QByteArray("one\ntwo");
        // On Windows every LF is written as CR LF.
        QTest::newRow("Windows writes CR LF")
            << true << QByteArray("one\ntwo\n") << QByteArray("one\r\ntwo\r\n");
        const QByteArray persian = QString::fromUtf8("سلام\nدنیا").toUtf8();
        // The U+FEFF kept on reading is encoded again as the three byte-order-mark bytes.
        QTest::newRow("byte-order mark written back")
            << false << QByteArray("\xEF\xBB\xBF") + persian
            << QByteArray("\xEF\xBB\xBF") + persian;
        // The literal is split because "\xA0b" would be read as one hex escape that swallows the
        // b.
        QTest::newRow("no-break space kept") << false
                                             << QByteArray("a\xC2\xA0"
                                                           "b")
                                             << QByteArray("a\xC2\xA0"
                                                           "b");
        // An empty file is written back empty.
        QTest::newRow("empty") << false << QByteArray() << QByteArray();
    }
    // Open the file, delete it, then Save; the save has to write it anew at the document's path
    // without asking.
    void save() {
        QFETCH(bool, windows);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, written);
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, read);
        fake->paths = QStringList{path};
        w->_open();
        QCOMPARE(w->document().fileName(), path);
        // Removing the file means the bytes compared afterwards can only come from this save.
        QFile::remove(path);
        // A different folder is stored first, so the check below shows that Save stores the file's
        // folder again.
        w->settings->setValue(QStringLiteral("lastpath"), QDir::homePath());
        // Set after Open, so only the writing sees Windows.
        if (windows)
            platform().os = PlatformInfo::Os::Windows;

        QVERIFY(w->_save());
        // The one dialog recorded is the earlier Open.
        QCOMPARE(fake->fileDialogs.size(), 1); // no save dialog for a document with a file
        QCOMPARE(contents(path), written);
        QCOMPARE(lastpath(*w), tmp->path()); // stored on every save
        QCOMPARE(w->windowTitle(), fileTitle(path));
        QVERIFY(!w->document().isModified());
    }

    // An edit and Save write the new text over the file and clear the mark.
    void editAndSave() {
        // CR LF in the file; the save below writes LF under the default platform setting.
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, "old\r\ntext\r\n");
        fake->paths = QStringList{path};
        w->_open();
        w->ui->editorEdit->setPlainText(QString::fromUtf8("نو\nمتن"));
        // The edit marks the title with '*'.
        QCOMPARE(w->windowTitle(), fileTitle(path) + QLatin1Char('*'));
        QVERIFY(w->_save());
        QCOMPARE(contents(path), QString::fromUtf8("نو\nمتن").toUtf8());
        QCOMPARE(w->windowTitle(), fileTitle(path));
        QVERIFY(!w->document().isModified());
    }

    // A write that fails leaves the file on disk as it was, is reported, returns false and leaves
    // the document as it was.
    // The box's detail gives the system's reason where there is one.
    void failedWrite_data() {
        // Each row names how the write fails and the system message expected in the box's detail.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // strerror's message, decoded as local 8-bit text, as the window is expected to show it.
        const auto system = [](int error) { return QString::fromLocal8Bit(strerror(error)); };
        QTest::newRow("folder does not exist") << "missing folder" << system(ENOENT);
        QTest::newRow("new file in a read-only folder") << "read-only folder" << system(EACCES);
        QTest::newRow("read-only file") << "read-only file" << system(EACCES);
        // With SIGXFSZ ignored, writing beyond the file-size limit fails with EFBIG.
        QTest::newRow("disk full") << "disk full" << system(EFBIG);
        // A character device that reports no space left on every write.
        QTest::newRow("full device") << "full device" << system(ENOSPC);
        // An empty reason is contained in any text, so this row only requires a non-empty detail.
        QTest::newRow("a folder") << "folder" << QString();
    }
    // A new, unsaved document holds 5000 bytes; Save asks for a name, gets the failing path and
    // must fail without changing the file or the document.
    void failedWrite() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray old("old content\n");
        // Far larger than the 100-byte limit of the disk-full row.
        const QString newText = QString(5000, QLatin1Char('x'));
        QString path = at(QStringLiteral("place/doc.txt"));
        bool unprivileged = false;
        if (kind == QLatin1String("missing folder")) {
            path = at(QStringLiteral("missing/doc.txt"));
        } else if (kind == QLatin1String("read-only folder")) {
            QVERIFY(QDir().mkpath(at(QStringLiteral("place"))));
            // The folder can be read and searched but not written; root would not be stopped, so
            // the save runs unprivileged.
            QVERIFY(QFile::setPermissions(at(QStringLiteral("place")),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther));
            unprivileged = true;
        } else if (kind == QLatin1String("read-only file")) {
            put(path, old);
            // The file and its folder go to the unprivileged user, so that the permission bits on
            // the file decide.
            QVERIFY(giveToUnprivileged(path));
            QVERIFY(giveToUnprivileged(at(QStringLiteral("place"))));
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
            unprivileged = true;
        } else if (kind == QLatin1String("disk full")) {
            // An existing file that the failing save must leave intact.
            put(path, old);
        } else if (kind == QLatin1String("full device")) {
            path = characterDevice(tmp->path(), "full", 7);
            QVERIFY(!path.isEmpty());
        } else {
            // A folder stands where the file would be.
            QVERIFY(QDir().mkpath(path));
        }

        w->ui->editorEdit->setPlainText(newText);
        fake->paths = QStringList{path};
        // Ok closes the error box.
        fake->buttons = {QMessageBox::Ok};
        bool written = true;
        {
            // The user is switched only for the permission rows; for the others this stays empty.
            std::unique_ptr<AsUnprivileged> user;
            if (unprivileged) {
                user = std::make_unique<AsUnprivileged>();
                if (user->failed)
                    QSKIP("running as root and cannot switch to an unprivileged user");
            }
            rlimit before{};
            // The previous handler is kept so it can be put back after the save.
            void (*handler)(int) = SIG_DFL;
            if (kind == QLatin1String("disk full")) {
                // Files of this process may not grow beyond 100 bytes: writing fails as on a
                // full disk.
                handler = std::signal(SIGXFSZ, SIG_IGN);
                QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
                rlimit small = before;
                // Only the soft limit is lowered, so it can be raised back to the old value.
                small.rlim_cur = 100;
                QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            }
            written = w->_save();
            if (kind == QLatin1String("disk full")) {
                // Restored at once, before any check can return from the test with the limit still
                // in force.
                QVERIFY(setrlimit(RLIMIT_FSIZE, &before) == 0);
                std::signal(SIGXFSZ, handler);
            }
        }
        QVERIFY(!written);
        // Save asks for a name, then reports the failure; no other box appears.
        QCOMPARE(fake->log, QStringList({"Save... (*.txt)", "Error"}));
        QCOMPARE(fake->boxes[0].text, saveError);
        QVERIFY(!fake->boxes[0].informative.isEmpty());
        QVERIFY2(fake->boxes[0].informative.contains(reason),
                 qPrintable(fake->boxes[0].informative));
        QCOMPARE(fake->boxes[0].icon, QMessageBox::Critical);

        // The target is left as it was: no file in a missing or read-only folder, the device still
        // a device, the folder still a folder, otherwise the old content.
        if (kind == QLatin1String("missing folder") || kind == QLatin1String("read-only folder")) {
            QVERIFY(!QFileInfo::exists(path));
        } else if (kind == QLatin1String("full device")) {
            QVERIFY(isNode(path, S_IFCHR));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QFileInfo(path).isDir());
        } else {
            QCOMPARE(contents(path), old);
        }
        // No temporary file left behind.
        if (kind != QLatin1String("missing folder") && kind != QLatin1String("full device"))
            QVERIFY(QDir(at(QStringLiteral("place")))
                        .entryList(QDir::Files | QDir::Hidden)
                        .filter(QStringLiteral("doc.txt."))
                        .isEmpty());
        QCOMPARE(text(*w), newText);
        // The failed path is not adopted as the document's file.
        QCOMPARE(w->document().fileName(), QString()); // the next Save asks for a name again
        QCOMPARE(w->windowTitle(), newTitle + QLatin1Char('*'));
        QVERIFY(w->document().isModified());
        // The folder is stored even though the write fails.
        QCOMPARE(lastpath(*w), QFileInfo(path).absolutePath()); // stored before writing
    }

    // Save As onto a file that cannot be written keeps the document's own file.
    void failedSaveAsKeepsFile() {
        // The document's own file, then a Save As target in a folder that does not exist.
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, "mine");
        fake->paths = QStringList{path, at(QStringLiteral("missing/other.txt"))};
        w->_open();
        w->ui->editorEdit->setPlainText(QStringLiteral("changed"));
        w->_saveAs();
        // Save As ends with the error box.
        QCOMPARE(fake->log.last(), QStringLiteral("Error"));
        QCOMPARE(w->document().fileName(), path);
        QCOMPARE(w->windowTitle(), fileTitle(path) + QLatin1Char('*'));
        // Save goes to the original file without a dialog, because the failed Save As did not
        // replace it.
        QVERIFY(w->_save());
        QCOMPARE(contents(path), QByteArray("changed"));
    }

    // Files that a save must write where they stand: the same file (inode, owner, links) gets
    // the new text. A writable file in a read-only folder is saved too.
    void savedInPlace_data() { addInPlaceRows(); }
    // makeInPlaceCase prepares the case: an empty result means ready, "skip: " followed by a
    // reason skips the row, and any other text is a failure message.
    void savedInPlace() {
        QFETCH(QString, kind);
        const QString path = at(QStringLiteral("place/doc.txt"));
        put(path, "old");
        bool unprivileged = false;
        const QString made = makeInPlaceCase(kind, path, &unprivileged);
        // mid(6) drops the six characters of "skip: ".
        if (made.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(made.mid(6)));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        // The file's state before the save, for sameFile to compare against afterwards.
        const struct stat before = statOf(path);
        fake->paths = QStringList{path};
        w->_open();
        w->ui->editorEdit->setPlainText(QStringLiteral("new"));
        bool saved = false;
        {
            std::unique_ptr<AsUnprivileged> user;
            if (unprivileged) {
                user = std::make_unique<AsUnprivileged>();
                if (user->failed)
                    QSKIP("running as root and cannot switch to an unprivileged user");
            }
            saved = w->_save();
        }
        // On failure the message shows the detail of the first box.
        QVERIFY2(saved, fake->boxes.isEmpty() ? "" : qPrintable(fake->boxes[0].informative));
        QCOMPARE(contents(path), QByteArray("new"));
        // sameFile gives an empty string when it finds no difference from the state recorded
        // before.
        QCOMPARE(sameFile(before, path), QString());
        QVERIFY(!w->document().isModified());
    }

    // A FIFO (or any path that is not a regular file) chosen in the dialog or dropped gets the
    // error box at once; nothing waits for a writer. A writer stands by, so that a reader that
    // waited would get its text instead of hanging the test.
    void specialFileIsNotOpened_data() {
        // Whether the FIFO arrives through the open dialog or as a drop.
        QTest::addColumn<bool>("dropped");
        QTest::newRow("open dialog") << false;
        QTest::newRow("drop") << true;
    }
    void specialFileIsNotOpened() {
        QFETCH(bool, dropped);
        const QString fifo = at(QStringLiteral("pipe"));
        // Readable and writable by the owner only.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // Opening for writing blocks until a reader opens the FIFO, so the writer runs on its own
        // thread.
        std::thread writer([&] {
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
            if (fd >= 0) {
                (void)!::write(fd, "from the pipe", 13);
                ::close(fd);
            }
        });
        if (dropped) {
            QVERIFY(dropUrls(*w, {QUrl::fromLocalFile(fifo)}));
        } else {
            fake->paths = QStringList{fifo};
            w->_open();
        }
        // Let the writer go if nobody opened the FIFO for reading.
        const int release = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        // Joined before any check, so the thread never outlives the locals it refers to.
        writer.join();
        if (release >= 0)
            ::close(release);
        // A drop shows no dialog, only the error box.
        QCOMPARE(fake->log,
                 dropped ? QStringList({"Error"}) : QStringList({"Open... (*.*)", "Error"}));
        QCOMPARE(fake->boxes[0].text, openError);
        // The fresh document is untouched: empty, without a file, title unmarked.
        QCOMPARE(text(*w), QString());
        QCOMPARE(w->document().fileName(), QString());
        QCOMPARE(w->windowTitle(), newTitle);
    }

    // Save As writes the second file, leaves the first alone, adopts the second as the document's
    // file and stores its folder.
    void saveAs() {
        const QString first = at(QStringLiteral("a/first.txt"));
        const QString second = at(QStringLiteral("b/second.txt"));
        put(first, "text");
        QVERIFY(QDir().mkpath(at(QStringLiteral("b"))));
        fake->paths = QStringList{first, second};
        w->_open();
        w->ui->editorEdit->setPlainText(QStringLiteral("more text"));
        w->_saveAs();
        QCOMPARE(fake->log.last(), QStringLiteral("Save as... (*.txt)"));
        QCOMPARE(contents(second), QByteArray("more text"));
        QCOMPARE(contents(first), QByteArray("text"));
        QCOMPARE(w->document().fileName(), second);
        QCOMPARE(w->windowTitle(), fileTitle(second));
        QVERIFY(!w->document().isModified());
        QCOMPARE(lastpath(*w), at(QStringLiteral("b")));
    }

    // Save As cancelled: the title still shows the old path (and its mark), but the document has
    // lost its file, so the next Save asks for a name and leaves the old file alone.
    void saveAsCancelled() {
        // The document's file is dropped as soon as Save As is cancelled, while the title keeps
        // the old path.
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, "text");
        fake->paths = QStringList{path};
        w->_open();
        w->ui->editorEdit->setPlainText(QStringLiteral("changed"));
        w->_saveAs();
        QCOMPARE(w->document().fileName(), QString());
        QCOMPARE(w->windowTitle(), fileTitle(path) + QLatin1Char('*'));
        // No path is scripted, so the save dialog is cancelled and Save fails.
        QVERIFY(!w->_save());
        QCOMPARE(fake->log,
                 QStringList({"Open... (*.*)", "Save as... (*.txt)", "Save... (*.txt)"}));
        QCOMPARE(contents(path), QByteArray("text"));
        QCOMPARE(text(*w), QStringLiteral("changed"));
        QVERIFY(w->document().isModified());
    }

    // New on an unchanged document from a file: empty, "New Document", and the next Save asks
    // for a name and does not touch the earlier file. New leaves lastpath alone.
    void newForgetsFile() {
        // Open gives the document a file, then New on the unchanged document must forget it
        // without a question.
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, "text");
        fake->paths = QStringList{path};
        w->_open();
        // A value that no command here produces, to show that New does not change it.
        w->settings->setValue(QStringLiteral("lastpath"), QStringLiteral("/elsewhere"));
        w->_new();
        QVERIFY(fake->boxes.isEmpty());
        QCOMPARE(text(*w), QString());
        QCOMPARE(w->windowTitle(), newTitle);
        QCOMPARE(w->document().fileName(), QString());
        QVERIFY(!w->document().isModified());
        QCOMPARE(lastpath(*w), QStringLiteral("/elsewhere"));
        w->ui->editorEdit->setPlainText(QStringLiteral("new"));
        // Asks for a name, is cancelled, and leaves doc.txt as it was.
        QVERIFY(!w->_save());
        QCOMPARE(fake->log.last(), QStringLiteral("Save... (*.txt)"));
        QCOMPARE(contents(path), QByteArray("text"));
    }

    // Drops of URL lists onto an unchanged document that holds earlier.txt.
    void drops_data() {
        // Each '@' is replaced by the temporary folder's path.
        QTest::addColumn<QStringList>("urls"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("end");      // opened | no file
        QTest::addColumn<QString>("dropname");
        // Only the first URL is opened; the window's dropname holds its local path.
        QTest::newRow("three files, first opened")
            << QStringList({"file://@/one.txt", "file://@/two.txt", "file://@/three.txt"})
            << "opened"
            << "@/one.txt";
        // A URL with no local file opens nothing and leaves dropname empty, yet the document still
        // loses earlier.txt.
        QTest::newRow("web link") << QStringList({"https://example.com/page.txt"}) << "no file"
                                  << "";
        // A local path that does not exist is recorded in dropname but opens nothing and shows no
        // box.
        QTest::newRow("missing file") << QStringList({"file://@/gone.txt"}) << "no file"
                                      << "@/gone.txt";
    }
    // Each drop goes onto an unchanged document holding earlier.txt, so no question is asked.
    void drops() {
        QFETCH(QStringList, urls);
        QFETCH(QString, end);
        QFETCH(QString, dropname);
        const QString earlier = at(QStringLiteral("earlier.txt"));
        put(earlier, "earlier");
        for (const char* name : {"one.txt", "two.txt", "three.txt"})
            put(at(QLatin1String(name)), QByteArray(name));
        fake->paths = QStringList{earlier};
        w->_open();
        // Removed after the Open, so the last check sees only what the drop did.
        w->settings->remove(QStringLiteral("lastpath"));

        QList<QUrl> list;
        // url is a copy, so the replacement does not change the row's data.
        for (QString url : urls)
            list << QUrl(url.replace(QLatin1Char('@'), tmp->path()));
        QVERIFY(dropUrls(*w, list));
        QCOMPARE(w->dropname, QString(dropname).replace(QLatin1Char('@'), tmp->path()));
        QVERIFY(fake->boxes.isEmpty());
        if (end == QLatin1String("opened")) {
            QCOMPARE(text(*w), QStringLiteral("one.txt"));
            QCOMPARE(w->document().fileName(), at(QStringLiteral("one.txt")));
            QCOMPARE(w->windowTitle(), fileTitle(at(QStringLiteral("one.txt"))));
        } else {
            QCOMPARE(text(*w), QStringLiteral("earlier"));
            QCOMPARE(w->document().fileName(), QString());
            QCOMPARE(w->windowTitle(), fileTitle(earlier));
        }
        QVERIFY(!w->document().isModified());
        QVERIFY(!w->settings->contains(QStringLiteral("lastpath"))); // drops never store it
    }

    // Drags and drops that carry no URL are refused and change nothing.
    void dropsWithoutUrls() {
        // Text that reads like a file URL, but carries no URL list.
        QMimeData textOnly;
        textOnly.setText(QStringLiteral("file:///etc/hostname"));
        QMimeData emptyList;
        // A URL list with no entries; it is only dropped, not dragged.
        emptyList.setUrls({});
        QMimeData withUrl;
        withUrl.setUrls({QUrl::fromLocalFile(at(QStringLiteral("x.txt")))});

        // Enter and move are accepted only when the data carries a URL.
        for (QMimeData* mime : {&textOnly, &withUrl}) {
            const bool urls = mime == &withUrl;
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, mime,
                                  Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &enter);
            QCOMPARE(enter.isAccepted(), urls);
            QDragMoveEvent move(QPoint(6, 6), Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                                Qt::NoModifier);
            QApplication::sendEvent(w.get(), &move);
            QCOMPARE(move.isAccepted(), urls);
            if (urls)
                QCOMPARE(move.dropAction(), Qt::CopyAction);
        }

        w->ui->editorEdit->setPlainText(QStringLiteral("unsaved"));
        // Set beforehand, so a refused drop can be seen leaving it as it was.
        w->dropname = QStringLiteral("before");
        QVERIFY(!drop(*w, &textOnly));
        QVERIFY(!drop(*w, &emptyList));
        QVERIFY(fake->boxes.isEmpty());
        QCOMPARE(w->dropname, QStringLiteral("before"));
        QCOMPARE(text(*w), QStringLiteral("unsaved"));
        QVERIFY(w->document().isModified());
    }

    // The actions and tool-bar buttons reach the file commands.
    void commandsConnected() {
        // One path through every action and button, checked by what each leaves behind and by the
        // dialogs logged.
        const QString path = at(QStringLiteral("doc.txt"));
        put(path, "from file");
        fake->paths = QStringList{path};
        w->ui->actionOpen->trigger();
        QCOMPARE(w->document().fileName(), path);
        w->ui->editorEdit->setPlainText(QStringLiteral("edited"));
        // The document has a file, so the Save button writes it without a dialog.
        w->ui->saveBtn->click();
        QCOMPARE(contents(path), QByteArray("edited"));
        // Saved just before, so New asks nothing.
        w->ui->newBtn->click();
        QCOMPARE(w->windowTitle(), newTitle);
        fake->paths = QStringList{path};
        w->ui->openBtn->click();
        QCOMPARE(text(*w), QStringLiteral("edited"));
        w->ui->actionNew->trigger();
        QCOMPARE(w->document().fileName(), QString());
        w->ui->editorEdit->setPlainText(QStringLiteral("again"));
        fake->paths = QStringList{path};
        // After New the document has no file, so Save asks for one and writes to the scripted
        // path.
        w->ui->actionSave->trigger();
        QCOMPARE(contents(path), QByteArray("again"));
        fake->paths = QStringList{at(QStringLiteral("copy.txt"))};
        w->ui->actionSaveAs->trigger();
        QCOMPARE(contents(at(QStringLiteral("copy.txt"))), QByteArray("again"));
        // Shown first so that Exit can be seen hiding it.
        w->show();
        w->ui->actionExit->trigger();
        QVERIFY(!w->isVisible());
        // Exactly four dialogs and no boxes: the two Opens, the Save of the document without a
        // file, and the Save As.
        QCOMPARE(fake->log, QStringList({"Open... (*.*)", "Open... (*.*)", "Save... (*.txt)",
                                         "Save as... (*.txt)"}));
    }
};

// Creates the QApplication the window needs and runs every private slot in order, including init
// and cleanup.
QTEST_MAIN(FilesTest)
#include "tst_files.moc"
