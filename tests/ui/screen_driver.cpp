#include "screen_driver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace test {

QList<std::pair<QString, ui::Screen*>> namedScreens(ui::Program& program) {
    static const char* const names[] = {"CalculateToolInfo", "CalculateToolSel", "Q8VX", "Q8VZ",
                                        "InputForm",         "ResultForm"};
    QList<std::pair<QString, ui::Screen*>> named;
    const auto screens = program.screens();
    for (std::size_t i = 0; i < screens.size(); ++i)
        named.append({QString::fromLatin1(names[i]), screens[i]});
    return named;
}

ui::Screen& screenNamed(ui::Program& program, const QString& name) {
    for (const auto& [screenName, screen] : namedScreens(program)) {
        if (screenName == name)
            return *screen;
    }
    qFatal("no screen named %s", qPrintable(name));
}

void click(QWidget* widget) {
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickOk(const ui::Screen& screen) {
    click(child<QPushButton>(screen, "Command1"));
}

void typeInto(const ui::Screen& screen, const char* name, const QString& text) {
    auto* edit = child<QLineEdit>(screen, name);
    QVERIFY(edit);
    edit->setFocus();
    if (text.size() > 100) {
        // Nobody types ten thousand characters; they paste them.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // What an input method commits: a key event that carries the text.
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void chooseFromList(QComboBox* combo, const QString& item) {
    QVERIFY(combo);
    const int index = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(item));
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex modelIndex = combo->model()->index(index, 0);
    view->scrollTo(modelIndex);
    const QPoint centre = view->visualRect(modelIndex).center();
    // A press and release on the item is what the popup takes as a choice.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTRY_VERIFY(!view->isVisible());
}

QStringList listItems(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int liveWindowCount() {
    flushDeletes();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt keeps some hidden helper windows of its own (popups of combo
        // boxes belong to their combo box and die with it).
        if (qobject_cast<ui::ScreenWindow*>(widget))
            ++count;
    }
    return count;
}

Warning answerWarning(const std::function<void()>& trigger) {
    Warning seen;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttonCount = static_cast<int>(box->buttons().size());
        seen.okButton = box->button(QMessageBox::Ok) != nullptr;
        seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok)
            ok->click();
        else
            box->reject();
    });
    poll.start();
    trigger();
    return seen;
}

void openSeriesScreen(ui::Program& program) {
    if (!program.calculateToolInfo.isLoaded())
        program.start();
    clickOk(program.calculateToolInfo);
}

void openTypeScreen(ui::Program& program, const char* series) {
    openSeriesScreen(program);
    const char* option = QByteArray(series) == "Q8VX" ? "Option1" : "Option2";
    click(child<QRadioButton>(program.calculateToolSel, option));
    clickOk(program.calculateToolSel);
}

void openInputScreen(ui::Program& program, const QString& typeCode) {
    const bool first = typeCode.startsWith(QLatin1String("Q8VX"));
    openTypeScreen(program, first ? "Q8VX" : "Q8VZ");
    const ui::Screen& screen = first ? static_cast<ui::Screen&>(program.q8vx) : program.q8vz;
    chooseFromList(child<QComboBox>(screen, "Combo1"), typeCode);
    clickOk(screen);
}

void enterTemperatures(ui::Program& program, const QString& room, const QString& nozzle,
                       const QString& mould) {
    typeInto(program.inputForm, "Text1", room);
    typeInto(program.inputForm, "Text2", nozzle);
    typeInto(program.inputForm, "Text3", mould);
}

QString walkPass(ui::Program& program, int pass) {
    const bool first = pass % 2 == 1;
    openTypeScreen(program, first ? "Q8VX" : "Q8VZ");
    const ui::Screen& types = first ? static_cast<ui::Screen&>(program.q8vx) : program.q8vz;
    auto* combo = child<QComboBox>(types, "Combo1");
    if (pass % 4 < 2) {
        // A text that names no type is refused, on the first visit and later.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Q8"));
        answerWarning([&] { clickOk(types); });
    }
    chooseFromList(combo, first ? QStringLiteral("Q8VX208014") : QStringLiteral("Q8VZ106011"));
    clickOk(types);

    answerWarning([&] { clickOk(program.inputForm); }); // all three missing
    enterTemperatures(program, QStringLiteral("20"), QStringLiteral("250"),
                      pass % 3 == 0 ? QStringLiteral("60C") : QStringLiteral("60"));
    if (pass % 3 == 0) {
        answerWarning([&] { clickOk(program.inputForm); }); // not a number
        QTest::keyClick(child<QLineEdit>(program.inputForm, "Text3"), Qt::Key_Backspace);
    }
    clickOk(program.inputForm);
    const QString depth = shownDepth(program);
    clickOk(program.resultForm); // Return
    program.calculateToolSel.window()->close();
    flushDeletes();
    return depth;
}

QString computeDepth(ui::Program& program, const QString& room, const QString& nozzle,
                     const QString& mould) {
    enterTemperatures(program, room, nozzle, mould);
    clickOk(program.inputForm);
    return shownDepth(program);
}

QString shownDepth(const ui::Program& program) {
    auto* label = child<QLabel>(program.resultForm, "Label3");
    return label ? label->text() : QStringLiteral("<result screen not loaded>");
}

} // namespace test
