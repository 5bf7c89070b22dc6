#include "tests/gui/support.h"

#include "platform/line_edit.h"
#include "platform/scroll_box.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <stdexcept>

using guitest::ModalAnswers;
using guitest::Workbench;

namespace {

// Types one character as a keyboard would: the key of its capital and the character as text.
void typeChar(QWidget *edit, QChar character)
{
    // Backspace has a key code of its own in Qt, unrelated to character 8, so the cast used below
    // for the other characters would not produce it.
    if (character == QLatin1Char('\b')) {
        QTest::keyClick(edit, Qt::Key_Backspace);
        return;
    }
    // The text is passed explicitly so that the case and the accents survive: 'a' goes out as
    // Key_A with the text "a", and 'ñ' as the key of 'Ñ' with the text "ñ".
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(character.toUpper().unicode()),
                        QString(character), Qt::NoModifier);
}

// The text of the edit after each key, typed one by one.
QStringList typeEach(QLineEdit *edit, const QString &keys)
{
    QStringList texts;
    for (const QChar key : keys) {
        typeChar(edit, key);
        texts << edit->text();
    }
    return texts;
}

// The characters a file name may take, listed the way a user would describe them rather than as
// code ranges: backspace, printable ASCII but for the blank and " ' * / : < > ? \ |, code 128,
// a handful of Latin-1 signs, and the Latin-1 letters from ¿ to Ü and from à to ü.
bool expectedInName(char16_t code)
{
    // Backspace reaches a key handler as code 8, so a name filter that refused it would leave the
    // user unable to delete.
    if (code == 8 || code == 128)
        return true;
    // Of the 95 codes from 32 to 126 the string takes out 11, which leaves 84.
    if (code >= 32 && code <= 126)
        return !QStringLiteral(" \"'*/:<>?\\|").contains(QChar(code));
    // Decoded from UTF-8 because each of these signs takes two bytes in the source; as Latin-1
    // every one would turn into two wrong characters.
    if (QString::fromUtf8("¡¨ª¬´·º").contains(QChar(code)))
        return true;
    // The ranges hold 30 and 29 codes, and the signs × and ÷ lie within them. Between them and
    // after them fall codes that must be refused, such as ß (223) and ý (253).
    return (code >= u'¿' && code <= u'Ü') || (code >= u'à' && code <= u'ü');
}

// Items of the edit's own context menu, each found by the shortcut it shows.
enum class MenuItem { Undo, Cut, Copy, Paste };

// Paste is returned after the switch, so that every path yields a value while the switch still
// names each enumerator.
QKeySequence shortcutOf(MenuItem item)
{
    switch (item) {
    case MenuItem::Undo:
        return QKeySequence::Undo;
    case MenuItem::Cut:
        return QKeySequence::Cut;
    case MenuItem::Copy:
        return QKeySequence::Copy;
    case MenuItem::Paste:
        break;
    }
    return QKeySequence::Paste;
}

// Opens the edit's context menu as a right-click does and clicks one of its items.
void chooseFromContextMenu(QLineEdit *edit, MenuItem item)
{
    // The event carries the same point twice, in the edit's coordinates and in the screen's, since
    // a menu is a window of its own and is placed by the latter.
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    // The menu has to be open by the time sendEvent returns, as it is looked up at once as the
    // active popup.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A failed check in this helper leaves only the helper: the test is marked as failed, but its
    // caller goes on to the next statement.
    QVERIFY2(menu, "no context menu opened");
    // Qt shows the shortcut after a tab at the end of the item's text, as in "Copy\tCtrl+C".
    // Matching that part keeps the search independent of the language of the labels.
    const QString suffix = QLatin1Char('\t') + shortcutOf(item).toString(QKeySequence::NativeText);
    QAction *chosen = nullptr;
    for (QAction *action : menu->actions())
        if (action->text().endsWith(suffix))
            chosen = action;
    QVERIFY2(chosen, qPrintable(QStringLiteral("no menu item for ") + suffix));
    // A click on a disabled item would do nothing and leave the menu open, so it is ruled out here
    // with the item's text as the message.
    QVERIFY2(chosen->isEnabled(), qPrintable(chosen->text()));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(chosen).center());
    // Waits for the menu to go away; otherwise the next call could find this one still active and
    // take it for its own.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString clipboard()
{
    return QGuiApplication::clipboard()->text();
}

// Ways out of a text that the number filter cannot convert. They have in common that no character
// is typed, so none of them passes through the filter that would refuse it.
enum class Recovery { DeleteKey, MenuCut, MenuPaste };

// How a row's text reaches the edit: each character as a key held with Alt, with Ctrl+Alt, or
// as a key of the keypad held with Ctrl; the whole text as the text of one key; or the whole
// text as one commit of the input method, after a composition that shows a dead key. A commit
// over the last character replaces the character before the caret, as some input methods correct
// what was typed.
enum class Route { Alt, CtrlAlt, CtrlKeypad, OneKey, Commit, CommitOverLast };

// The key a keyboard gives for text: that of the capital of its first character.
Qt::Key keyOf(const QString &text)
{
    return Qt::Key(QChar::toUpper(text.toUcs4().front()));
}

// A prime edit in the results box, placed there as a processing run places it; the box takes
// controls only in processor mode.
void addPrimeEdit(Workbench &bench, const QString &text)
{
    guitest::click(bench.get<QRadioButton>("RBProcesador"));
    auto *box = bench.get<platform::ScrollBox>("SBClavespq");
    QVERIFY(box->isEnabled());
    TControlEdit placer(box);
    static_cast<core::Grid &>(placer) = {55, 5, 350, 25, 15, 5};
    placer.InsertarEdit(0, 1, text, [](QObject *) {});
}

// What a handler does with the unit it watches for.
enum class Handling { Keep, Drop, Fail };

} // namespace

Q_DECLARE_METATYPE(Recovery)
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Handling)

class FiltersTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { testwarnings::failOnWarnings(); }
    void numberKeys_data();
    void numberKeys();
    void numberEditRefusesText_data();
    void numberEditRefusesText();
    void clickSelectsWholeText_data();
    void clickSelectsWholeText();
    void nameFilterOverAllCodes();
    void typedNameKeys_data();
    void typedNameKeys();
    void controlKeysArriveAsCodes();
    void failingHandlerDropsTheKey();
    void pairMeetsTheHandlerUnitByUnit_data();
    void pairMeetsTheHandlerUnitByUnit();
    void pairAtTheLimit_data();
    void pairAtTheLimit();
    void everyTypedCharacterFiltered_data();
    void everyTypedCharacterFiltered();
    void programTextLimit_data();
    void programTextLimit();
    void controlKeysDroppedMenuStillEdits_data();
    void controlKeysDroppedMenuStillEdits();
};

void FiltersTest::numberKeys_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    // Holds the text after every single key, so its length must equal that of "keys": "05" needs
    // two entries.
    QTest::addColumn<QStringList>("after");

    // A negative caret means that it is left where setText puts it, at the end.
    const int end = -1;
    auto row = [](const char *name, const char *edit, const char *start, int caret,
                  const char *keys, const QStringList &after) {
        QTest::newRow(name) << QString::fromLatin1(edit) << QString::fromLatin1(start) << caret
                            << QString::fromLatin1(keys) << after;
    };
    // With "0" in the edit, the next key first rewrites the text as the number it stands for, zero
    // becoming an empty text. The 5 is then inserted into that, giving "5" and not "05".
    row("0 then 5", "TENumClaves", "", end, "05", {"0", "5"});
    row("0 twice", "TETamClave", "", end, "00", {"0", "0"});
    // The letter is dropped, yet the rewrite that comes before it still happens and clears the
    // zero.
    row("lone 0, then a letter", "TENumClaves", "0", end, "a", {""});
    // With the caret before the zero the backspace itself deletes nothing.
    row("lone 0, then backspace", "TETamClave", "0", 0, "\b", {""});
    row("0 before 7, then a letter", "TENumClaves", "7", 0, "0a", {"07", "7"});
    // The rewrite puts the caret at the end before the backspace applies.
    row("0 before 7, then backspace", "TETamClave", "7", 0, "0\b", {"07", ""});
    // The first key gives "07" with the caret after the zero. The second rewrites that to "7" with
    // the caret at the end, so the 1 lands behind it: "71", where a caret left in place would give
    // "17".
    row("0 before 7, then a digit", "TETamClave", "7", 0, "01", {"07", "71"});
    // Six keys, each refused, hence six times the same text; the caret stands between the digits,
    // so that anything let through would split them.
    row("signs, blank and letters dropped", "TETamClave", "12", 1, "-+ .,e", QStringList(6, "12"));
    // The fourth backspace meets an empty text, which must count as nothing to convert and not as
    // a failed conversion.
    row("backspace down to empty", "TENumClaves", "123", end, "\b\b\b\b", {"12", "1", "", ""});
    row("count takes three digits", "TENumClaves", "", end, "1234", {"1", "12", "123", "123"});
    row("size takes four digits", "TETamClave", "", end, "40961",
        {"4", "40", "409", "4096", "4096"});
    row("-05 keeps its minus", "TENumClaves", "-05", end, "a", {"-5"});
    // The text becomes "-5" first and the 1 is added at the end, which makes -51.
    row("-05, then a digit", "TETamClave", "-05", end, "1", {"-51"});
    row("plus sign dropped", "TETamClave", "+07", end, "x", {"7"});
    row("all zeros", "TETamClave", "0000", end, "9", {"9"});
    row("negative zero", "TENumClaves", "-0", end, "x", {""});
}

void FiltersTest::numberKeys()
{
    QFETCH(QString, edit);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QStringList, after);

    Workbench bench;
    ModalAnswers answers;
    auto *target = bench.get<QLineEdit>(edit.toLatin1().constData());
    target->setFocus();
    // setText is not typing, so texts such as "0000" or "+07" go in as they are and are rewritten
    // only at the first key. It also moves the caret to the end, so the row's own caret must be
    // set afterwards.
    target->setText(start);
    if (caret >= 0)
        target->setCursorPosition(caret);
    QCOMPARE(typeEach(target, keys), after);
    // No key on a convertible or empty text may bring up a message box.
    QCOMPARE(answers.seen().size(), 0);
}

void FiltersTest::numberEditRefusesText_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<Recovery>("recovery");
    QTest::addColumn<QString>("typedAfter");

    auto row = [](const char *name, const char *edit, const char *pasted, Recovery recovery,
                  const char *typedAfter) {
        QTest::newRow(name) << QString::fromLatin1(edit) << QString::fromLatin1(pasted) << recovery
                            << QString::fromLatin1(typedAfter);
    };
    // The last column is the text after the recovery and one more 5: "5" where the edit was
    // emptied, "425" where 42 was pasted first.
    row("letter after a digit, Delete key", "TENumClaves", "1a", Recovery::DeleteKey, "5");
    row("lone minus, cut", "TENumClaves", "-", Recovery::MenuCut, "5");
    row("lone plus, number pasted over it", "TETamClave", "+", Recovery::MenuPaste, "425");
    row("blank inside, Delete key", "TETamClave", "1 2", Recovery::DeleteKey, "5");
    row("two signs, number pasted over it", "TETamClave", "--5", Recovery::MenuPaste, "425");
    row("blank, cut", "TETamClave", " ", Recovery::MenuCut, "5");
}

void FiltersTest::numberEditRefusesText()
{
    QFETCH(QString, edit);
    QFETCH(QString, pasted);
    QFETCH(Recovery, recovery);
    QFETCH(QString, typedAfter);

    Workbench bench;
    auto *target = bench.get<QLineEdit>(edit.toLatin1().constData());
    target->setFocus();
    setClipboard(pasted);
    // The click selects the text that the edit starts with, so the paste replaces it and leaves
    // exactly the row's text.
    guitest::click(target);
    chooseFromContextMenu(target, MenuItem::Paste);
    QCOMPARE(target->text(), pasted);

    // Each key meets the failed conversion, a digit and backspace alike, and none is applied.
    ModalAnswers answers;
    // One answer for each of the three keys below, queued before they are sent because each box is
    // modal and has to be answered while its key is still being handled.
    answers.thenPress(QMessageBox::Ok).thenPress(QMessageBox::Ok).thenPress(QMessageBox::Ok);
    typeChar(target, QLatin1Char('5'));
    QCOMPARE(target->text(), pasted);
    typeChar(target, QLatin1Char('\b'));
    QCOMPARE(target->text(), pasted);
    // Ctrl+V comes to the filter as a character code too, so it fails like the others. The
    // clipboard still holds the pasted text, which would appear a second time if the shortcut were
    // applied.
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(target->text(), pasted);

    // The message quotes the whole text of the edit and not the key, so it is the same for all
    // three.
    const QString expected =
        QLatin1Char('\'') + pasted + QString::fromUtf8("' no es un valor entero válido.");
    QCOMPARE(answers.texts(), QStringList(3, expected));
    for (const guitest::SeenBox &box : answers.seen()) {
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // Routes that type no character change the text without meeting the filter.
    guitest::click(target);
    // The click above has selected everything again, so Delete and Cut empty the edit whatever its
    // length, and Paste replaces the text and does not add to it.
    switch (recovery) {
    case Recovery::DeleteKey:
        QTest::keyClick(target, Qt::Key_Delete);
        break;
    case Recovery::MenuCut:
        chooseFromContextMenu(target, MenuItem::Cut);
        QCOMPARE(clipboard(), pasted);
        break;
    case Recovery::MenuPaste:
        setClipboard(QStringLiteral("42"));
        chooseFromContextMenu(target, MenuItem::Paste);
        break;
    }
    // Still three: the recovery itself raised no box. The count after the next key shows that the
    // filter can convert the text again.
    QCOMPARE(answers.seen().size(), 3);
    typeChar(target, QLatin1Char('5'));
    QCOMPARE(target->text(), typedAfter);
    QCOMPARE(answers.seen().size(), 3);
    QCOMPARE(answers.unexpected(), 0);
}

void FiltersTest::clickSelectsWholeText_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");

    auto row = [](const char *name, const char *clicked, const char *selected, const char *typed,
                  const char *result) {
        QTest::newRow(name) << QString::fromLatin1(clicked) << QString::fromLatin1(selected)
                            << QString::fromLatin1(typed) << QString::fromLatin1(result);
    };
    row("count", "TENumClaves", "TENumClaves", "12", "12");
    row("size", "TETamClave", "TETamClave", "2048", "2048");
    row("base name", "TENomBase64", "TENomBase64", "id_rsa", "id_rsa");
    // Nothing is typed in this row, so the result is the text that the base name has from the
    // start.
    row("path selects the base name", "TEPath", "TENomBase64", "", "clave");
}

void FiltersTest::clickSelectsWholeText()
{
    QFETCH(QString, clicked);
    QFETCH(QString, selected);
    QFETCH(QString, typed);
    QFETCH(QString, result);

    Workbench bench;
    auto *source = bench.get<QLineEdit>(clicked.toLatin1().constData());
    auto *target = bench.get<QLineEdit>(selected.toLatin1().constData());
    // Without these two checks the comparison after the click could pass for nothing: an empty
    // text equals an empty selection, and a selection might have been there before.
    QVERIFY(!target->text().isEmpty());
    QVERIFY(!target->hasSelectedText());

    guitest::click(source);
    QCOMPARE(target->selectedText(), target->text());
    if (source != target)
        QVERIFY(!source->hasSelectedText());

    // The first key replaces the selection, so the result is the typed text alone and not the old
    // one with it added.
    typeEach(source, typed);
    QCOMPARE(target->text(), result);
}

void FiltersTest::nameFilterOverAllCodes()
{
    Workbench bench;
    // Collects every wrong code before failing, so that a single run shows the whole extent of a
    // mistake.
    QString wrong;
    int accepted = 0;
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would not
    // end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        QChar key{char16_t(code)};
        // The filter answers through its argument: an accepted code stays as it was and a refused
        // one becomes 0.
        bench.rsa().FiltrarNombre(key);
        const bool expected = expectedInName(char16_t(code));
        // Counts what the listing expects, not what the filter lets through: 2 + 84 + 7 + 30 + 29
        // = 152.
        accepted += expected ? 1 : 0;
        if (key.unicode() != (expected ? code : 0))
            wrong += QStringLiteral(" %1->%2").arg(code).arg(key.unicode());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("codes filtered wrongly:") + wrong));
    // The listing above is the 152 codes of the set; a slip in it would show here.
    QCOMPARE(accepted, 152);
}

void FiltersTest::typedNameKeys_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const struct
    {
        const char *name;
        const char *typed;
        bool accepted;
    } keys[] = {{"blank", " ", false},      {"colon", ":", false},    {"n tilde", "ñ", true},
                {"euro", "€", false},       {"a acute", "á", true},   {"c cedilla", "ç", true},
                {"backslash", "\\", false}, {"underscore", "_", true}};
    // Both edits get the same eight characters, sixteen rows in all, since the same rules hold for
    // either.
    for (const char *edit : {"TENomBase64", "TEPath"})
        for (const auto &key : keys)
            QTest::addRow("%s, %s", edit, key.name)
                << QString::fromLatin1(edit) << QString::fromUtf8(key.typed) << key.accepted;
}

void FiltersTest::typedNameKeys()
{
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    Workbench bench;
    auto *target = bench.get<QLineEdit>(edit.toLatin1().constData());
    target->setFocus();
    target->setText(QStringLiteral("ab"));
    // Only the first UTF-16 unit is typed, so a row may hold just one character of the basic
    // plane. The euro sign, U+20AC, fits in it though it lies outside Latin-1.
    typeChar(target, typed.front());
    QCOMPARE(target->text(), accepted ? QStringLiteral("ab") + typed : QStringLiteral("ab"));
}

void FiltersTest::controlKeysArriveAsCodes()
{
    // A bare edit, with nobody dropping its keys: the codes reach the handler and the edit then
    // applies the shortcut as usual.
    platform::LineEdit edit;
    QList<int> codes;
    // The handler takes the key by reference but leaves it unchanged, which lets the edit go on
    // with it.
    connect(&edit, &platform::LineEdit::keyPress, &edit,
            [&codes](QChar &key) { codes << key.unicode(); });
    setClipboard(QStringLiteral("pq"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("pq"));
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_Z})
        QTest::keyClick(&edit, key, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClick(&edit, Qt::Key_Left);
    // A letter held with Ctrl arrives as its place in the alphabet: V is 22, C 3, X 24 and Z 26.
    // Backspace gives 8, while Delete and the left arrow give no code, so seven clicks leave five
    // entries.
    QCOMPARE(codes, (QList<int>{22, 3, 24, 26, 8}));
}

void FiltersTest::failingHandlerDropsTheKey()
{
    // The edit shows the failure itself: the event is handed to the edit directly, with no
    // application object around it that could catch what escapes.
    platform::LineEdit edit;
    edit.setText(QStringLiteral("12"));
    // Only the slash fails, so the other characters of the commit further down show where the
    // handling stops.
    connect(&edit, &platform::LineEdit::keyPress, &edit, [](QChar &key) {
        if (key == QLatin1Char('/'))
            throw std::runtime_error("fallo del filtro");
    });
    ModalAnswers answers;
    // One box for the key and one for the commit.
    answers.thenPress(QMessageBox::Ok).thenPress(QMessageBox::Ok);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, QStringLiteral("/"));
    // The event must count as handled although the handler threw; an ignored key would be passed
    // on to the parent widget.
    QVERIFY(edit.event(&press));
    QVERIFY(press.isAccepted());
    QCOMPARE(edit.text(), QStringLiteral("12"));

    // In a commit of the input method the failure drops what is left of it.
    QInputMethodEvent commit;
    // The 3 is applied and makes "123", the slash throws, and the 4 is never reached.
    commit.setCommitString(QStringLiteral("3/4"));
    QVERIFY(edit.event(&commit));
    QCOMPARE(edit.text(), QStringLiteral("123"));

    // The box shows the text of the exception with a full stop added to it.
    QCOMPARE(answers.texts(), QStringList(2, QStringLiteral("fallo del filtro.")));
    QCOMPARE(answers.seen().front().icon, QMessageBox::Critical);
}

void FiltersTest::pairMeetsTheHandlerUnitByUnit_data()
{
    QTest::addColumn<char16_t>("watched");
    QTest::addColumn<Handling>("handling");
    QTest::addColumn<QString>("after");

    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    QTest::newRow("kept") << high << Handling::Keep << QString::fromUtf8("1😀2");
    QTest::newRow("high unit dropped") << high << Handling::Drop << QStringLiteral("12");
    QTest::newRow("low unit dropped") << low << Handling::Drop << QStringLiteral("12");
    QTest::newRow("handler fails on the high unit")
        << high << Handling::Fail << QStringLiteral("1");
    QTest::newRow("handler fails on the low unit") << low << Handling::Fail << QStringLiteral("1");
}

void FiltersTest::pairMeetsTheHandlerUnitByUnit()
{
    QFETCH(char16_t, watched);
    QFETCH(Handling, handling);
    QFETCH(QString, after);

    platform::LineEdit edit;
    QString seen;
    connect(&edit, &platform::LineEdit::keyPress, &edit, [&](QChar &key) {
        seen += key;
        if (key != QChar(watched))
            return;
        if (handling == Handling::Fail)
            throw std::runtime_error("fallo del filtro");
        if (handling == Handling::Drop)
            key = QChar();
    });
    ModalAnswers answers;
    if (handling == Handling::Fail)
        answers.thenPress(QMessageBox::Ok);
    const QString typed = QString::fromUtf8("1😀2");
    QInputMethodEvent commit;
    commit.setCommitString(typed);
    QVERIFY(edit.event(&commit));
    QCOMPARE(edit.text(), after);
    // Each unit reaches the handler in order, up to the one it fails on.
    QCOMPARE(seen,
             handling == Handling::Fail ? typed.left(typed.indexOf(QChar(watched)) + 1) : typed);
    QCOMPARE(answers.seen().size(), handling == Handling::Fail ? 1 : 0);
    QCOMPARE(answers.unexpected(), 0);
}

void FiltersTest::pairAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("after");

    // The edit holds "abc"; the selection, if any, is at its end.
    QTest::newRow("room for two units") << 5 << 0 << QString::fromUtf8("abc😀");
    QTest::newRow("room for one unit") << 4 << 0 << QStringLiteral("abc");
    QTest::newRow("full, one unit selected") << 3 << 1 << QStringLiteral("abc");
    QTest::newRow("full, two units selected") << 3 << 2 << QString::fromUtf8("a😀");
}

void FiltersTest::pairAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(int, selected);
    QFETCH(QString, after);

    platform::LineEdit edit;
    edit.setMaxLength(limit);
    edit.setText(QStringLiteral("abc"));
    edit.setSelection(3, -selected);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("😀"));
    QVERIFY(edit.event(&commit));
    QCOMPARE(edit.text(), after);
}

void FiltersTest::everyTypedCharacterFiltered_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("start");
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    auto row = [](const char *name, const char *edit, const char *start, Route route,
                  const char *typed, const char *after) {
        QTest::newRow(name) << QString::fromLatin1(edit) << QString::fromUtf8(start) << route
                            << QString::fromUtf8(typed) << QString::fromUtf8(after);
    };
    const char *name = "TENomBase64";
    const char *count = "TENumClaves";
    const char *path = "TEPath";
    const char *prime = "TEPrimo1";
    // Alt+key types nothing, and Ctrl+Alt is AltGr, as on Windows.
    row("name, Alt+/ Alt+: Alt+a", name, "k", Route::Alt, "/:a", "k");
    row("name, Ctrl+Alt+a", name, "k", Route::CtrlAlt, "a", "ka");
    row("name, Ctrl+Alt+/", name, "k", Route::CtrlAlt, "/", "k");
    row("name, Ctrl+Alt+e acute", name, "k", Route::CtrlAlt, "é", "ké");
    row("name, Ctrl and keypad * . +", name, "k", Route::CtrlKeypad, "*.+", "k");
    row("name, commit e acute", name, "k", Route::Commit, "é", "ké");
    row("name, commit y acute", name, "k", Route::Commit, "ý", "k");
    row("name, commit a/e acute", name, "k", Route::Commit, "a/é", "kaé");
    row("name, commit 7a", name, "k", Route::Commit, "7a", "k7a");
    row("name, commit e acute over the e", name, "clave", Route::CommitOverLast, "é", "clavé");
    row("name, one key typing ab", name, "k", Route::OneKey, "ab", "kab");
    // Characters beyond 16 bits, two units each: the name filters drop them whole.
    row("name, one key typing an emoji", name, "k", Route::OneKey, "😀", "k");
    row("name, Ctrl+Alt+emoji", name, "k", Route::CtrlAlt, "😀", "k");
    row("name, commit a emoji e acute", name, "k", Route::Commit, "a😀é", "kaé");
    row("path, commit a emoji", path, "/tmp/", Route::Commit, "a😀", "/tmp/a");
    row("count, Alt+7 Alt+a", count, "1", Route::Alt, "7a", "1");
    row("count, Ctrl+Alt+7", count, "1", Route::CtrlAlt, "7", "17");
    row("count, Ctrl+Alt+a", count, "1", Route::CtrlAlt, "a", "1");
    row("count, Ctrl and keypad . -", count, "1", Route::CtrlKeypad, ".-", "1");
    row("count, commit e acute", count, "1", Route::Commit, "é", "1");
    row("count, commit y acute", count, "1", Route::Commit, "ý", "1");
    row("count, commit a/e acute", count, "1", Route::Commit, "a/é", "1");
    row("count, commit 7a", count, "1", Route::Commit, "7a", "17");
    // Each unit meets the filter after the one before it is applied, as keys one by one do.
    row("count, commit 05", count, "", Route::Commit, "05", "5");
    row("count, one key typing an emoji", count, "1", Route::OneKey, "😀", "1");
    row("count, commit 7 emoji 2", count, "1", Route::Commit, "7😀2", "172");
    // A prime edit has no filter: whatever is typed stays.
    row("prime, one key typing an emoji", prime, "Z", Route::OneKey, "😀", "Z😀");
    row("prime, Ctrl+Alt+emoji Ctrl+Alt+n tilde", prime, "Z", Route::CtrlAlt, "😀ñ", "Z😀ñ");
    row("prime, Alt+emoji", prime, "Z", Route::Alt, "😀", "Z");
    row("prime, commit Z emoji n tilde", prime, "", Route::Commit, "Z😀ñ", "Z😀ñ");
    row("prime, commit emoji over the 2", prime, "12", Route::CommitOverLast, "😀", "1😀");
}

void FiltersTest::everyTypedCharacterFiltered()
{
    QFETCH(QString, edit);
    QFETCH(QString, start);
    QFETCH(Route, route);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    Workbench bench;
    ModalAnswers answers;
    if (edit == QLatin1String("TEPrimo1")) {
        addPrimeEdit(bench, start);
        if (QTest::currentTestFailed())
            return;
    }
    auto *target = bench.get<QLineEdit>(edit.toLatin1().constData());
    bench.rsa().activateWindow();
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    target->setText(start);

    switch (route) {
    case Route::Alt:
    case Route::CtrlAlt:
    case Route::CtrlKeypad: {
        const Qt::KeyboardModifiers held =
            route == Route::Alt       ? Qt::KeyboardModifiers(Qt::AltModifier)
            : route == Route::CtrlAlt ? Qt::ControlModifier | Qt::AltModifier
                                      : Qt::ControlModifier | Qt::KeypadModifier;
        for (const char32_t character : typed.toUcs4()) {
            const QString text = QString::fromUcs4(&character, 1);
            QTest::sendKeyEvent(QTest::Click, target, keyOf(text), text, held);
        }
        break;
    }
    case Route::OneKey:
        QTest::sendKeyEvent(QTest::Click, target, keyOf(typed), typed, Qt::NoModifier);
        break;
    case Route::Commit:
    case Route::CommitOverLast: {
        const QRect before = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QInputMethodEvent composing(QString::fromUtf8("´"), {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
        QCOMPARE(target->text(), start);
        // The dead key is drawn until the commit comes: the caret stands after it.
        QVERIFY(target->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() > before.left());
        QInputMethodEvent commit;
        if (route == Route::Commit)
            commit.setCommitString(typed);
        else
            commit.setCommitString(typed, -1, 1);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        break;
    }
    }
    QCOMPARE(target->text(), after);
    // Nothing of the dead key is left drawn: clearing the composition once more would move the
    // caret's rectangle.
    QCOMPARE(target->cursorPosition(), after.size());
    const QRect caret = target->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QInputMethodEvent cleared(QString(), {});
    QApplication::sendEvent(target, &cleared);
    QCOMPARE(target->inputMethodQuery(Qt::ImCursorRectangle).toRect(), caret);
    QCOMPARE(answers.seen().size(), 0);
}

void FiltersTest::programTextLimit_data()
{
    QTest::addColumn<QList<int>>("programTexts");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("backspaces");

    // The lengths of the texts that the program sets one after the other, then where the user
    // puts the caret in the last one (-1: at its end) and the backspaces typed there.
    const int end = -1;
    QTest::newRow("short text") << QList<int>{50} << end << 0;
    // 250 characters less 50 backspaces is exactly the limit of 200, the point from which it
    // applies again.
    QTest::newRow("long text, shortened to the limit") << QList<int>{250} << end << 50;
    QTest::newRow("two long texts, shortened to the limit") << QList<int>{250, 300} << end << 100;
    // Here the second text, not the user, brings the length under the limit, so no backspace is
    // needed.
    QTest::newRow("long text, then a short one") << QList<int>{250, 20} << end << 0;
    // The backspace after the one that brings the limit back deletes where the caret stands.
    QTest::newRow("long text, shortened in the middle") << QList<int>{250} << 125 << 51;
}

void FiltersTest::programTextLimit()
{
    QFETCH(QList<int>, programTexts);
    QFETCH(int, caret);
    QFETCH(int, backspaces);

    Workbench bench;
    ModalAnswers answers;
    auto *path = bench.get<platform::LineEdit>("TEPath");
    const int limit = path->maxLength();
    QCOMPARE(limit, 200);
    QString text;
    for (const int length : programTexts) {
        text =
            QString(length / 2, QLatin1Char('p')) + QString(length - length / 2, QLatin1Char('q'));
        path->setProgramText(text);
        // Whatever its length, text that the program sets is kept whole.
        QCOMPARE(path->text(), text);
    }
    path->setFocus();
    if (caret < 0)
        caret = int(text.size());
    path->setCursorPosition(caret);
    // Whatever the program set before, the user's first edit can be undone.
    typeChar(path, QLatin1Char('\b'));
    chooseFromContextMenu(path, MenuItem::Undo);
    QCOMPARE(path->text(), text);
    path->setCursorPosition(caret);
    for (int i = 0; i < backspaces; ++i)
        typeChar(path, QLatin1Char('\b'));
    QCOMPARE(path->text(), text.remove(caret - backspaces, backspaces));
    QCOMPARE(path->cursorPosition(), caret - backspaces);

    // From here on typing and pasting stop at the limit again.
    QCOMPARE(path->maxLength(), limit);
    setClipboard(QString(300, QLatin1Char('z')));
    chooseFromContextMenu(path, MenuItem::Paste);
    QCOMPARE(path->text().size(), limit);
    typeChar(path, QLatin1Char('x'));
    QCOMPARE(path->text().size(), limit);
    QVERIFY(!path->text().contains(QLatin1Char('x')));
    QCOMPARE(answers.seen().size(), 0);
}

void FiltersTest::controlKeysDroppedMenuStillEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("start");

    // With the 7 typed later these come to three and four digits, just what the two edits can
    // take.
    QTest::newRow("count") << QStringLiteral("TENumClaves") << QStringLiteral("12");
    QTest::newRow("size") << QStringLiteral("TETamClave") << QStringLiteral("512");
    QTest::newRow("base name") << QStringLiteral("TENomBase64") << QStringLiteral("clave");
    QTest::newRow("path") << QStringLiteral("TEPath") << QStringLiteral("/usr/bin/openssl");
}

void FiltersTest::controlKeysDroppedMenuStillEdits()
{
    QFETCH(QString, edit);
    QFETCH(QString, start);

    Workbench bench;
    ModalAnswers answers;
    auto *target = bench.get<QLineEdit>(edit.toLatin1().constData());
    target->setFocus();
    target->setText(start);
    const QString typed = start + QLatin1Char('7');
    // setText clears the undo history, so this one typed character is all that the Undo below can
    // take back.
    typeChar(target, QLatin1Char('7'));
    QCOMPARE(target->text(), typed);

    // Each shortcut would leave a trace if it were applied: copy and cut would replace the "9",
    // paste would put it in place of the selected text, and undo would remove the 7.
    setClipboard(QStringLiteral("9"));
    target->selectAll();
    QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(target->text(), typed);
    QCOMPARE(clipboard(), QStringLiteral("9"));

    chooseFromContextMenu(target, MenuItem::Undo);
    QCOMPARE(target->text(), start);
    // Copy and Cut are enabled only with a selection, and Undo may have changed the one made
    // before. Copy keeps it, so Cut can follow without selecting again.
    target->selectAll();
    chooseFromContextMenu(target, MenuItem::Copy);
    QCOMPARE(clipboard(), start);
    chooseFromContextMenu(target, MenuItem::Cut);
    QCOMPARE(target->text(), QString());
    setClipboard(typed);
    chooseFromContextMenu(target, MenuItem::Paste);
    QCOMPARE(target->text(), typed);
    QCOMPARE(answers.seen().size(), 0);
}

// The class with Q_OBJECT is defined in this source and not in a header, so the output of moc has
// to be included after it.
VINTRELO_GUI_TEST_MAIN(FiltersTest)
#include "filters_test.moc"
