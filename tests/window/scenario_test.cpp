// The scenarios that both front ends run: the desktop window here, the page
// in tests/web. Each scenario fixes the trials' random draws, acts through
// the keyboard and the mouse, and checks what the window shows.

#include "form_fixture.h"

#include "errors.h"
#include "image_check.h"
#include "program_title.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRadioButton>
#include <QTest>

#include <deque>
#include <map>
#include <vector>

namespace {

// Qt reports Shift+Tab as Key_Backtab, and tells the main Enter key (Key_Return) from the keypad's
// (Key_Enter).
const std::map<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys = {
    {"Up", {Qt::Key_Up, Qt::NoModifier}},
    {"Down", {Qt::Key_Down, Qt::NoModifier}},
    {"Left", {Qt::Key_Left, Qt::NoModifier}},
    {"Right", {Qt::Key_Right, Qt::NoModifier}},
    {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
    {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
    {"Space", {Qt::Key_Space, Qt::NoModifier}},
    {"Enter", {Qt::Key_Return, Qt::NoModifier}},
    {"KeypadEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
    {"Backspace", {Qt::Key_Backspace, Qt::NoModifier}},
    {"Escape", {Qt::Key_Escape, Qt::NoModifier}},
    {"C", {Qt::Key_C, Qt::NoModifier}},
    {"Alt+C", {Qt::Key_C, Qt::AltModifier}},
};

// A file that can't be opened or parsed yields an empty array, which the test turns into a failure
// instead of passing with nothing run.
QJsonArray Scenarios()
{
    QFile file(QStringLiteral(SCENARIOS_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("scenarios").toArray();
}

class ScenarioTest : public FormTest {
protected:
    // Plays one scenario: queues its draws, opens the window with callbacks that consume them and
    // collect reports, then performs the steps in order. The draws must be queued before OpenWith,
    // because opening the window already runs a trial and takes the first one.
    void Run(const QJsonObject& scenario)
    {
        for (const QJsonValue draw : scenario.value("draws").toArray())
            draws.push_back(draw.toInt());
        OpenWith({
            .Draw = [this] {
                ++trials;
                // Returning 0 after recording the failure lets the trial finish, so the remaining
                // steps still run and report.
                if (draws.empty()) {
                    ADD_FAILURE() << "a trial beyond the scenario's draws";
                    return 0;
                }
                const int draw = draws.front();
                draws.pop_front();
                return draw;
            },
            .Report = [this](QWidget*, const QString& title, const QString& text,
                             const QString& field) { reports.push_back({title, text, field}); },
        });
        // The pictures after opening are the baseline for an "unchanged" that comes in the first
        // expect step.
        images = {form->Image1->Picture(), form->Image2->Picture()};
        int number = 0;
        for (const QJsonValue step : scenario.value("steps").toArray()) {
            SCOPED_TRACE(testing::Message() << "step " << number++ << ": "
                                            << QJsonDocument(step.toObject()).toJson(QJsonDocument::Compact).toStdString());
            Act(step.toObject());
        }
        // Leftover draws mean that fewer trials ran than the scenario planned.
        EXPECT_TRUE(draws.empty()) << draws.size() << " draws left over";
    }

    // A step is one action, chosen by the first of these keys it contains; a step with none of
    // them fails the test. Only "click" reads a second key, "item".
    void Act(const QJsonObject& step)
    {
        if (step.contains("focus"))
            FocusAsByTab(step.value("focus").toString());
        else if (step.contains("key"))
            PressKey(step.value("key").toString());
        else if (step.contains("type"))
            Type(step.value("type").toString().toUtf8().constData());
        else if (step.contains("paste")) {
            // The text goes through the real clipboard and Ctrl+V, so it takes the control's paste
            // path and not its handling of typed characters.
            QApplication::clipboard()->setText(step.value("paste").toString());
            Press(Qt::Key_V, Qt::ControlModifier);
        } else if (step.contains("click"))
            Click(step.value("click").toString(), step.value("item").toInt());
        else if (step.contains("expect"))
            Expect(step.value("expect").toObject());
        else
            ADD_FAILURE() << "unknown step";
    }

    QWidget* Control(const QString& name) const
    {
        auto* control = form->findChild<QWidget*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // For a radio group the focus goes to its selected item, the one that Tab would enter, since
    // the arrow keys act from there.
    void FocusAsByTab(const QString& name)
    {
        QWidget* control = Control(name);
        if (auto* group = qobject_cast<TRadioGroup*>(control))
            control = group->Items().at(group->ItemIndex());
        control->setFocus(Qt::TabFocusReason);
    }

    // An unknown name ends only this step, as a fatal assertion returns from the function it is
    // in; the scenario goes on.
    void PressKey(const QString& name)
    {
        const auto key = Keys.find(name);
        ASSERT_NE(key, Keys.end()) << "unknown key " << name.toStdString();
        Press(key->second.first, key->second.second);
    }

    // A radio group's item, a spin edit's arrow button (SpinEdit1Up), or a
    // control, clicked with the left button.
    void Click(const QString& name, int item)
    {
        // The suffix names the arrow and the rest names the spin edit: "SpinEdit1Down" loses four
        // characters to give "SpinEdit1", whose child "DownButton" is clicked. Names with either
        // ending are taken this way, before the lookup as a plain control.
        for (const char* direction : {"Up", "Down"}) {
            if (name.endsWith(direction)) {
                auto* spinEdit = form->findChild<TSpinEdit*>(name.chopped(int(qstrlen(direction))));
                ASSERT_NE(spinEdit, nullptr) << name.toStdString();
                QTest::mouseClick(spinEdit->findChild<TSpinButton*>(QString(direction) + "Button"), Qt::LeftButton);
                return;
            }
        }
        QWidget* control = Control(name);
        // The item counts from 0, and a step without "item" clicks the first one.
        if (auto* group = qobject_cast<TRadioGroup*>(control))
            control = group->Items().at(item);
        QTest::mouseClick(control, Qt::LeftButton);
    }

    // Checks only what the step names, apart from the titles of reports, which are checked
    // regardless. Trials, reports and pictures are then reset, so each expect step covers what
    // happened since the one before, or since opening.
    void Expect(const QJsonObject& expected)
    {
        if (expected.contains("closed")) {
            EXPECT_EQ(!form->isVisible(), expected.value("closed").toBool());
            // Once the window is closed, the step's other expectations are skipped.
            if (!form->isVisible())
                return;
        }
        const QJsonObject texts = expected.value("texts").toObject();
        for (auto text = texts.begin(); text != texts.end(); ++text)
            EXPECT_EQ(qobject_cast<QLineEdit*>(Control(text.key()))->text(), text.value().toString()) << text.key().toStdString();
        const QJsonObject itemIndexes = expected.value("itemIndex").toObject();
        for (auto index = itemIndexes.begin(); index != itemIndexes.end(); ++index)
            EXPECT_EQ(qobject_cast<TRadioGroup*>(Control(index.key()))->ItemIndex(), index.value().toInt()) << index.key().toStdString();
        if (expected.contains("focus")) {
            EXPECT_EQ(FocusName(), expected.value("focus").toString());
        }
        // The selection is read from whichever field has the focus, so the focus must be in a line
        // edit.
        if (expected.contains("selected")) {
            const auto* field = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->selectedText(), expected.value("selected").toString());
        }
        if (expected.contains("trials")) {
            EXPECT_EQ(trials, expected.value("trials").toInt());
        }
        // The test zeroes the count before the window opens, so the first expect step counts the
        // opening trial too.
        trials = 0;
        // Every box is titled after the program's file.
        for (const Report& report : reports)
            EXPECT_EQ(report.title, ProgramTitle(QCoreApplication::applicationFilePath()));
        // The texts must match in number and order; an empty list demands that nothing was
        // reported.
        if (expected.contains("reports")) {
            std::vector<QString> texts;
            for (const Report& report : reports)
                texts.push_back(report.text);
            std::vector<QString> expectedTexts;
            for (const QJsonValue text : expected.value("reports").toArray())
                expectedTexts.push_back(text.toString());
            EXPECT_EQ(texts, expectedTexts);
        }
        reports.clear();
        ExpectImages(expected.value("images").toObject());
        // This must follow ExpectImages, which compares with the previous pictures; updating them
        // first would make "unchanged" hold trivially.
        images = {form->Image1->Picture(), form->Image2->Picture()};
    }

    // An image that the step doesn't name is not checked. "drawn" compares with a picture computed
    // afresh from the window's current fields, so it holds only if the window has redrawn since
    // those fields last changed.
    void ExpectImages(const QJsonObject& expected)
    {
        const TWindowFields fields = FieldsOf(*form);
        const std::pair<const char*, const StimulusImage*> shown[] = {{"Image1", &form->Image1->Picture()},
                                                                      {"Image2", &form->Image2->Picture()}};
        for (std::size_t image = 0; image < 2; ++image) {
            const auto& [name, picture] = shown[image];
            const QString kind = expected.value(name).toString();
            if (kind.isEmpty())
                continue;
            SCOPED_TRACE(testing::Message() << name << " " << kind.toStdString());
            if (kind == "white") {
                EXPECT_TRUE(ImageIs(*picture, WhiteImage()));
            } else if (kind == "unchanged") {
                EXPECT_TRUE(ImageIs(*picture, images[image]));
            } else if (kind == "drawn") {
                // Image1 shows the test figure and Image2 the comparison.
                EXPECT_TRUE(ImageIs(*picture, DrawnOrWhite(image == 0 ? TestFigureOf : ComparisonOf, fields)));
            } else {
                ADD_FAILURE() << "unknown image expectation";
            }
        }
    }

    // What the engine draws, white when a field it reads does not convert.
    static StimulusImage DrawnOrWhite(StimulusImage (*drawing)(const TWindowFields&), const TWindowFields& fields)
    {
        // Only a conversion error stands for a white picture; other exceptions leave the function
        // and fail the test.
        try {
            return drawing(fields);
        } catch (const EConvertError&) {
            return WhiteImage();
        }
    }

    // Draws still to be handed out, the next trial's at the front.
    std::deque<int> draws;
    // Image1's picture at index 0 and Image2's at 1, as last recorded; ExpectImages indexes them
    // in that order.
    std::vector<StimulusImage> images;
};

TEST_F(ScenarioTest, EveryScenarioOfTheTable)
{
    const QJsonArray scenarios = Scenarios();
    ASSERT_FALSE(scenarios.isEmpty()) << "no scenarios in " << SCENARIOS_FILE;
    for (const QJsonValue scenario : scenarios) {
        const QJsonObject object = scenario.toObject();
        SCOPED_TRACE(object.value("name").toString().toStdString());
        // All scenarios share one fixture object, so what a failed one left behind, such as unused
        // draws, must not reach the next. This has to come before Run, whose opening trial already
        // counts.
        trials = 0;
        reports.clear();
        draws.clear();
        Run(object);
    }
}

} // namespace
