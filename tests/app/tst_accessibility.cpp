// Screen readers: the main window walked as an assistive technology walks it, from the window's
// accessible interface down. Every control it reaches has a name that says what it does; every
// key of the on-screen keyboard says the character it types, and no two keys sound alike.
#include "mainui.h"
#include "settings_sandbox.h"
#include "ui_main.h"

#include <QAccessible>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Node {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;        // what a Linux screen reader speaks as the name (see spokenName)
    QString description; // the tool tip
    QString parent;      // object name of the nearest named ancestor object
};

// The name as a screen reader on Linux takes it: the object that labels the control (Qt's
// "labelled by" relation, how Qt names a combo box there) or else the control's own name.
QString spokenName(QAccessibleInterface* iface) {
    const auto labels = iface->relations(QAccessible::Label);
    for (const auto& relation : labels)
        if (!relation.first->text(QAccessible::Name).isEmpty())
            return relation.first->text(QAccessible::Name);
    return iface->text(QAccessible::Name);
}

void walk(QAccessibleInterface* iface, const QString& parent, QHash<QString, Node>* nodes) {
    const QString name = iface->object() ? iface->object()->objectName() : QString();
    if (!name.isEmpty())
        nodes->insert(name, {iface->role(), spokenName(iface),
                             iface->text(QAccessible::Description), parent});
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            walk(child, name.isEmpty() ? parent : name, nodes);
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<mainUi> window;
    QHash<QString, Node> nodes;

    QStringList keys() const {
        QStringList found;
        for (auto it = nodes.begin(); it != nodes.end(); ++it)
            if (it->parent == QLatin1String("frameKbInner") && it->role == QAccessible::Button)
                found << it.key();
        return found;
    }

private slots:
    void initTestCase() {
        useTemporarySettings();
        registerApplicationFonts();
        window = std::make_unique<mainUi>();
        window->ui->frameKb->show();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        walk(QAccessible::queryAccessibleInterface(window.get()), QString(), &nodes);
        QVERIFY(!nodes.isEmpty());
    }

    // The tool bar, the choosers, the editor and the converter panel, by the English texts the
    // window shows or gives as tool tips; the heart button has no tool tip and says "Donate".
    void controls_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = QAccessible::Button;
        const QList<std::tuple<const char*, int, const char*>> rows = {
            {"heartBtn", button, "Donate"},
            {"newBtn", button, "New"},
            {"openBtn", button, "Open"},
            {"saveBtn", button, "Save"},
            {"exportBtn", button, "Export to SVG..."},
            {"undoBtn", button, "Undo"},
            {"redoBtn", button, "Redo"},
            {"cutBtn", button, "Cut"},
            {"copyBtn", button, "Copy"},
            {"pasteBtn", button, "Paste"},
            {"selAllBtn", button, "Select All"},
            {"oskbBtn", button, "On-Screen Keyboard"},
            {"fontFaceCbox", QAccessible::ComboBox, "Font"},
            {"fontSizeCbox", QAccessible::ComboBox, "Font Size"},
            {"editorEdit", QAccessible::EditableText, "Document"},
            {"copyConvertBtn", button, "Convert"},
        };
        for (const auto& [object, role, name] : rows)
            QTest::newRow(object) << object << role << name;
    }
    void controls() {
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QVERIFY2(nodes.contains(object), qPrintable(object + " is not reached by the walk"));
        QCOMPARE(int(nodes[object].role), role);
        QCOMPARE(nodes[object].name, name);
    }

    // A tool tip stays the description: the name does not replace it.
    void toolTipsStayDescriptions() {
        QCOMPARE(nodes["newBtn"].description, QStringLiteral("New"));
        QCOMPARE(nodes["zwnjBtn"].description, QStringLiteral("(U+200C) فاصلهٔ مجازی"));
    }

    // Nothing a user can press, choose or type into is left without a name.
    void everyControlIsNamed() {
        const QSet<QAccessible::Role> controls = {QAccessible::Button, QAccessible::ComboBox,
                                                  QAccessible::EditableText,
                                                  QAccessible::RadioButton, QAccessible::CheckBox};
        int checked = 0;
        for (auto it = nodes.begin(); it != nodes.end(); ++it) {
            if (!controls.contains(it->role))
                continue;
            ++checked;
            QVERIFY2(!it->name.trimmed().isEmpty(), qPrintable(it.key() + " has no name"));
        }
        QVERIFY2(checked >= 12 + 2 + 1 + 93 + 3, qPrintable(QString::number(checked)));
    }

    // Keys whose label is an abbreviation, a letter that looks like another, a mark without a
    // letter, or a guillemet that types the other one.
    void keyNames_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        const QList<std::pair<const char*, const char*>> rows = {
            {"zwnjBtn", "ZWNJ"},
            {"zwjBtn", "ZWJ"},
            {"spaceBtn", "Space"},
            {"backspaceBtn", "Backspace"},
            {"enterBtn", "Enter"},
            {"rtlMarkBtn", "Right-to-Left Mark"},
            {"ltrEmbeddingBtn", "Left-to-Right Embedding"},
            {"kasreBtn", "Kasra"},
            {"anBtn", "Fathatan"},
            {"tashdidBtn", "Shadda"},
            {"smlAlefBtn", "Superscript Alef"},
            {"smlHmzBtn", "Hamza Above"},
            {"yeBtn", "Farsi Yeh"},
            {"yeNoghteBtn", "Yeh"},
            {"kaafBtn", "Keheh"},
            {"kaafHmzBtn", "Kaf"},
            {"alefKolaBtn", "Alef With Madda Above"},
            {"giyoomeCBtn", "Right-Pointing Double Angle Quotation Mark"},
            {"giyoomeOBtn", "Left-Pointing Double Angle Quotation Mark"},
            {"faQMarkBtn", "Arabic Question Mark"},
            {"enQMarkBtn", "Question Mark"},
            {"faDashBtn", "Arabic Tatweel"},
            {"sefrBtn", "Extended Arabic-Indic Digit Zero"},
            {"dashBtn", "Hyphen-Minus"},
            {"riyalBtn", "Rial Sign"},
            {"bkBtn", "Reverse Solidus"},
        };
        for (const auto& [key, name] : rows)
            QTest::newRow(key) << key << name;
    }
    void keyNames() {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QVERIFY2(nodes.contains(key), qPrintable(key + " is not reached by the walk"));
        QCOMPARE(nodes[key].name, name);
    }

    // All 93 keys are reached, each name is spoken words (not a glyph or a bare mark), and no
    // two keys share a name.
    void everyKeySaysItsCharacter() {
        const QStringList found = keys();
        QCOMPARE(found.size(), 93);
        QHash<QString, QString> keyByName;
        const QRegularExpression words(QStringLiteral("^[A-Za-z][A-Za-z -]*$"));
        for (const QString& key : found) {
            const QString name = nodes[key].name;
            QVERIFY2(words.match(name).hasMatch(), qPrintable(key + " is named '" + name + "'"));
            QVERIFY2(!keyByName.contains(name), qPrintable(key + " and " + keyByName.value(name) +
                                                           " are both '" + name + "'"));
            keyByName.insert(name, key);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
