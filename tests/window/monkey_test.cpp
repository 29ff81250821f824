// A monkey on the experiment window: thousands of random keys, typed texts,
// clicks and arrow-button presses, drawn from a fixed seed, with the window's
// invariants checked after every step. MONKEY_SEED and MONKEY_STEPS in the
// environment run another sequence, or a longer one.
#include "form_fixture.h"

#include "bmp_encoder.h"
#include "derived_values.h"
#include "drawings.h"
#include "errors.h"
#include "program_title.h"
#include "text_to_integer.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace {

constexpr std::uint32_t DefaultSeed = 20240605;
constexpr int DefaultSteps = 4000;

// The keys an experimenter or an observer might press, those that close the
// window among them. Up and Down, the observer's keys, come twice as often.
// Laid out by hand: grouped by kind of key.
// clang-format off
constexpr QKeyCombination Keys[] = {
    Qt::Key_Up, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right,
    Qt::SHIFT | Qt::Key_Up, Qt::CTRL | Qt::Key_Down, Qt::ALT | Qt::Key_Up,
    Qt::Key_Tab, Qt::SHIFT | Qt::Key_Tab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,
    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::SHIFT | Qt::Key_Home, Qt::SHIFT | Qt::Key_End,
    Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9,
    Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Period, Qt::Key_Comma, Qt::Key_Dollar,
    Qt::Key_A, Qt::Key_C, Qt::SHIFT | Qt::Key_C, Qt::Key_X, Qt::Key_F, Qt::Key_Z,
    Qt::ALT | Qt::Key_C, Qt::ALT | Qt::Key_X,
    Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_X, Qt::CTRL | Qt::Key_Z,
    Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_V, Qt::CTRL | Qt::Key_Z,
};
// clang-format on

// Texts that matter to the conversion of a field: the ends of the 32-bit
// range and just beyond, hexadecimal, blanks, signs, decimals, letters, and
// names of files. None holds a "/", so that every save stays in the current
// folder.
// Laid out by hand: grouped by what they test.
// clang-format off
constexpr const char* TellingTexts[] = {
    "", " ", "0", "-0", "+0", "1", "-1", "2", "7", " 7", "7 ", "00000000000000000000042", "255", "256", "400",
    "2147483647", "-2147483648", "2147483648", "-2147483649", "99999999999", "-99999999999",
    "$FFFFFFFF", "$7FFFFFFF", "$80000000", "$100000000", "0x7fffffff", "X10", "$", "0x", "+", "-", "--1", "+-1",
    "1.5", "150.5", "1,5", "1e3", "abc", "c", "C", "x", "c:\\stimulus.bmp", "stimulus.bmp", ".", "..",
};
// clang-format on

// Texts that only the clipboard brings: the keys type Latin-1 alone.
using namespace std::string_view_literals;
constexpr std::string_view PastedTexts[] = {"１２３"sv, "五十"sv,  "\t5"sv,      "5\n6"sv,  "255\r\n"sv,
                                            "\u00a0" "1"sv, "'5'"sv, "12\0" "3"sv, "x\0y"sv};

// The characters of random texts: digits most often, and their neighbours.
constexpr std::string_view TextCharacters = "0123456789012345678901234567890123456789+-$xX .,acCf";

struct Drawing {
    StimulusImage image;
    bool failed = false;
};

// What the engine draws for `fields` into a fresh 400 × 400 raster: white
// where a field does not convert, since each drawing clears its image first.
Drawing Drawn(void (*draw)(StimulusImage&, const TWindowFields&), const TWindowFields& fields)
{
    Drawing drawing{StimulusImage(StimulusSize, StimulusSize)};
    try {
        draw(drawing.image, fields);
    } catch (const EConvertError&) {
        drawing.failed = true;
    }
    return drawing;
}

std::int32_t Wrapped(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::string Described(const QWidget* control)
{
    if (!control)
        return "nothing";
    if (const auto* item = qobject_cast<const QRadioButton*>(control)) {
        const auto* group = static_cast<const TRadioGroup*>(item->parentWidget());
        return group->objectName().toStdString() + "[" +
               std::to_string(group->Items().indexOf(const_cast<QRadioButton*>(item))) + "]";
    }
    if (qobject_cast<const TSpinButton*>(control))
        return control->parentWidget()->objectName().toStdString() + "." + control->objectName().toStdString();
    if (control->objectName().isEmpty())
        return control->metaObject()->className();
    return control->objectName().toStdString();
}

std::string Described(QPoint point)
{
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

std::string Quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

std::string Lines(std::span<const std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

class MonkeyTest : public FormTest {
protected:
    void SetUp() override
    {
        // A save writes into the current folder: the monkey's own.
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    }

    void TearDown() override { QDir::setCurrent(previousFolder_); }

    void Run(std::uint32_t seed, int steps);

private:
    // The kinds of step. Each returns what it did, for the log.
    std::string PressKey();
    std::string TypeText();
    std::string SetField();
    std::string SetClipboard();
    std::string ClickControl();
    std::string ClickPoint();
    std::string NextTrial();
    std::string ClickArrow();
    std::string HoldArrow();
    std::string Reopen();

    // Empty when the window is as it must be after any step; otherwise what
    // is wrong, one line each.
    std::string Broken() const;

    void OpenWindow();
    int TrialDraw();
    void Reported(const QWidget* owner, const QString& title, const QString& text, const QString& field);
    void Saved();
    bool IsWindowMessage(const QString& text) const;
    bool CanTakeFocus(const QWidget* control) const;

    struct Arrow {
        std::size_t spinEdit;
        TSpinButton* button;
        int direction;
    };
    Arrow PickArrow();
    // The step about to run steps spin edit `spinEdit` by `direction`,
    // between `fewest` and `most` times.
    void ExpectSteps(std::size_t spinEdit, int direction, int fewest, int most);

    // Mouse input goes through the window, as the platform delivers it, so
    // that it reaches whatever control is on top at that point; keys go to
    // the focus.
    void Mouse(QTest::MouseAction action, QPoint at);
    void ClickInto(const QWidget* control, QRect area);
    void Key(QKeyCombination key);
    void TypeCharacters(const QString& text);
    QPoint AnyPoint();
    QString RandomText();

    int Uniform(int lowest, int highest) { return std::uniform_int_distribution(lowest, highest)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    template <typename Items>
    const auto& Pick(const Items& items)
    {
        return items[Uniform(0, static_cast<int>(std::size(items)) - 1)];
    }
    TSpinEdit* SpinEdit(std::size_t index) const { return index == 0 ? form->SpinEdit1 : form->SpinEdit2; }

    QTemporaryDir folder_;
    const QString previousFolder_ = QDir::currentPath();
    std::mt19937 random_;

    // What the images must show: the engine's drawings of the fields that
    // the images' last drawings read.
    StimulusImage image1_ = WhiteImage();
    StimulusImage image2_ = WhiteImage();
    // Per spin edit, the text that its last change made, and the number of
    // changes during the current step.
    std::array<QString, 2> lastChange_;
    std::array<int, 2> changes_{};
    // What a step on a spin edit's arrow buttons or keys must do to it.
    struct SpinSteps {
        std::size_t spinEdit;
        QString textBefore;
        int direction;
        int fewest;
        int most;
        // Its text when the step's first failure was reported.
        std::optional<QString> textAtReport;
    };
    std::optional<SpinSteps> spinSteps_;
    std::size_t reportsBeforeSave_ = 0;
    // What went wrong inside a step, seen when it happened.
    std::vector<std::string> faults_;
};

void MonkeyTest::Run(std::uint32_t seed, int steps)
{
    struct StepKind {
        std::string (MonkeyTest::*run)();
        int weight;
    };
    const StepKind kinds[] = {
        {&MonkeyTest::PressKey, 100},    {&MonkeyTest::TypeText, 30},   {&MonkeyTest::SetField, 35},
        {&MonkeyTest::SetClipboard, 10}, {&MonkeyTest::ClickControl, 38}, {&MonkeyTest::ClickPoint, 20},
        {&MonkeyTest::NextTrial, 15},    {&MonkeyTest::ClickArrow, 30}, {&MonkeyTest::HoldArrow, 1},
    };
    std::vector<int> weights;
    for (const StepKind& kind : kinds)
        weights.push_back(kind.weight);
    std::discrete_distribution<std::size_t> nextKind(weights.begin(), weights.end());

    random_.seed(seed);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    std::vector<std::string> log;
    for (int step = 1; step <= steps; ++step) {
        spinSteps_.reset();
        changes_ = {};
        // A closed window is opened again, as the user would start the
        // program again.
        const auto run = form->isVisible() ? kinds[nextKind(random_)].run : &MonkeyTest::Reopen;
        log.push_back(std::to_string(step) + ": " + (this->*run)());
        const std::string broken = Broken();
        ASSERT_TRUE(broken.empty()) << broken << "after step " << step << " of seed " << seed
                                    << " (MONKEY_SEED=" << seed << " runs it again); the last steps:\n"
                                    << Lines(std::span(log).last(std::min<std::size_t>(log.size(), 30)));
    }
}

void MonkeyTest::OpenWindow()
{
    form.reset();
    OpenWith({
        .Draw = [this] { return TrialDraw(); },
        .Report = [this](QWidget* owner, const QString& title, const QString& text,
                         const QString& field) { Reported(owner, title, text, field); },
    });
    // The first trial cannot fail: both images show the fields as they stand.
    image1_ = Drawn(DrawTestFigure, FieldsOf(*form)).image;
    image2_ = Drawn(DrawComparison, FieldsOf(*form)).image;
    for (std::size_t i = 0; i < 2; ++i) {
        lastChange_[i] = SpinEdit(i)->text();
        // Connected after the window's own handler, so this runs when the
        // comparison has been drawn from the fields as they stand.
        QObject::connect(SpinEdit(i), &QLineEdit::textChanged, SpinEdit(i), [this, i](const QString& text) {
            lastChange_[i] = text;
            ++changes_[i];
            image2_ = Drawn(DrawComparison, FieldsOf(*form)).image;
        });
    }
    QObject::connect(form->Button3, &QAbstractButton::pressed, form.get(),
                     [this] { reportsBeforeSave_ = reports.size(); });
    QObject::connect(form->Button3, &QAbstractButton::clicked, form.get(), [this] { Saved(); });
}

// After the window has handled a click of "テスト刺激を保存": a save that
// was not reported holds the picture shown, under the name in Edit3, and
// moved the focus to "次の試行"; one that failed left the focus where it was.
void MonkeyTest::Saved()
{
    const bool failed = reports.size() > reportsBeforeSave_;
    const QWidget* focus = QApplication::focusWidget();
    if (focus != (failed ? static_cast<QWidget*>(form->Button3) : form->Button1))
        faults_.push_back(std::string(failed ? "a failed" : "a") + " save left the focus on " + Described(focus));
    if (failed)
        return;
    QFile file(form->Edit3->text());
    const QByteArray saved = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (const auto same = BmpIs(BytesOf(saved), EncodeBmp(form->Image1->Picture())); !same)
        faults_.push_back("the file " + Quoted(form->Edit3->text()) +
                          " does not hold the picture of Image1: " + same.message());
}

// Each trial's draw, and what the trial will leave in the images, worked out
// from the fields that it reads: a start length that does not convert stops
// it before it draws anything; a test figure that fails stops it before its
// last drawing of the comparison. The comparison drawn when the start length
// changes SpinEdit1 is seen by the spin edit's slot.
int MonkeyTest::TrialDraw()
{
    const int draw = Uniform(0, 1);
    if (!form)
        return draw; // the first trial, while the window is built
    TWindowFields fields = FieldsOf(*form);
    const std::optional<std::int32_t> start =
        TryTextToInteger(draw == 0 ? fields.FirstStartLength() : fields.SecondStartLength());
    if (start) {
        fields.ComparisonLength() = *start;
        Drawing test = Drawn(DrawTestFigure, fields);
        image1_ = std::move(test.image);
        if (!test.failed)
            image2_ = Drawn(DrawComparison, fields).image;
    }
    return draw;
}

void MonkeyTest::Reported(const QWidget* owner, const QString& title, const QString& text, const QString& field)
{
    reports.push_back({title, text, field});
    if (spinSteps_ && !spinSteps_->textAtReport)
        spinSteps_->textAtReport = SpinEdit(spinSteps_->spinEdit)->text();
    if (!form || owner != form.get() || title != ProgramTitle(QCoreApplication::applicationFilePath()) ||
        !IsWindowMessage(text))
        faults_.push_back("unexpected report " + Quoted(title) + ": " + Quoted(text));
}

// One of the window's failure messages, true of the window when it is
// reported: it quotes a field that a trial reads and that really is no
// integer, or names the save path of Edit3.
bool MonkeyTest::IsWindowMessage(const QString& text) const
{
    static const QRegularExpression notAnInteger(QStringLiteral("^'(.*)' は整数ではありません\\.$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cannotCreate(QStringLiteral("^ファイル (.*) を作成できません\\.$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    if (const QRegularExpressionMatch match = notAnInteger.match(text); match.hasMatch()) {
        const QString quoted = match.captured(1);
        const TEdit* const converted[] = {form->Edit1,  form->Edit2,  form->Edit4,  form->Edit5,
                                          form->Edit6,  form->Edit7,  form->Edit8,  form->Edit9,
                                          form->Edit10, form->Edit11, form->Edit12, form->Edit13};
        return !TryTextToInteger(quoted.toStdString()) &&
               std::any_of(std::begin(converted), std::end(converted),
                           [&](const TEdit* field) { return field->text() == quoted; });
    }
    if (const QRegularExpressionMatch match = cannotCreate.match(text); match.hasMatch())
        return match.captured(1) == form->Edit3->text();
    return text == QStringLiteral("ストリームへの書き込みエラー.");
}

// The controls of the focus order, without the hidden Button2; of a radio
// group, any item.
bool MonkeyTest::CanTakeFocus(const QWidget* control) const
{
    const QWidget* const stops[] = {form->BitBtn1, form->Button1, form->Edit1,     form->Edit2,     form->Edit5,
                                    form->Edit6,   form->Edit7,   form->Edit8,     form->Edit9,     form->Edit10,
                                    form->Edit11,  form->Edit12,  form->SpinEdit1, form->SpinEdit2, form->Button3,
                                    form->Edit3,   form->Edit4,   form->Edit13};
    const auto isItemOf = [control](const TRadioGroup* group) {
        return std::find(group->Items().begin(), group->Items().end(), control) != group->Items().end();
    };
    const bool isStop = std::find(std::begin(stops), std::end(stops), control) != std::end(stops) ||
                        isItemOf(form->RadioGroup1) || isItemOf(form->RadioGroup2);
    return isStop && control->isVisible() && control->isEnabled();
}

std::string MonkeyTest::Broken() const
{
    std::vector<std::string> broken;
    for (const TImage* image : {form->Image1, form->Image2}) {
        if (!image->HasPicture())
            broken.push_back(Described(image) + " has no picture");
        else if (image->size() != QSize(StimulusSize, StimulusSize) || image->Picture().Width() != StimulusSize ||
                 image->Picture().Height() != StimulusSize)
            broken.push_back(Described(image) + " is not 400 x 400");
    }
    if (broken.empty()) {
        if (const auto same = ImageIs(form->Image1->Picture(), image1_); !same)
            broken.push_back("Image1 is not the test figure of the fields that its last drawing read: " +
                             std::string(same.message()));
        if (const auto same = ImageIs(form->Image2->Picture(), image2_); !same)
            broken.push_back("Image2 is not the comparison of the fields that its last drawing read: " +
                             std::string(same.message()));
    }
    for (std::size_t i = 0; i < 2; ++i)
        if (SpinEdit(i)->text() != lastChange_[i])
            broken.push_back(Described(SpinEdit(i)) + " reads " + Quoted(SpinEdit(i)->text()) +
                             " but its last change made it " + Quoted(lastChange_[i]));
    if (spinSteps_) {
        const SpinSteps& expected = *spinSteps_;
        const TSpinEdit* spinEdit = SpinEdit(expected.spinEdit);
        const int steps = changes_[expected.spinEdit];
        const QString stepped =
            steps == 0 ? expected.textBefore
                       : QString::number(Wrapped(std::int64_t{SpinValueOf(expected.textBefore)} +
                                                 std::int64_t{expected.direction} * steps));
        if (steps < expected.fewest || steps > expected.most || spinEdit->text() != stepped)
            broken.push_back(Described(spinEdit) + " went from " + Quoted(expected.textBefore) + " to " +
                             Quoted(spinEdit->text()) + " in " + std::to_string(steps) + " changes");
        if (expected.textAtReport && spinEdit->text() != *expected.textAtReport)
            broken.push_back(Described(spinEdit) + " went on stepping after a failure was reported");
    }
    for (const TSpinButton* arrow : form->findChildren<TSpinButton*>())
        if (arrow->isDown())
            broken.push_back(Described(arrow) + " is still held down");
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        broken.push_back("a modal box or a popup blocks the window");
    if (form->isVisible()) {
        if (QApplication::activeWindow() != form.get())
            broken.push_back("the window is not active");
        if (!CanTakeFocus(QApplication::focusWidget()))
            broken.push_back("the focus is on " + Described(QApplication::focusWidget()));
    }
    broken.insert(broken.end(), faults_.begin(), faults_.end());
    return Lines(broken);
}

std::string MonkeyTest::PressKey()
{
    const QKeyCombination key = Pick(Keys);
    const QWidget* focus = QApplication::focusWidget();
    const bool observersKey = key == QKeyCombination(Qt::Key_Up) || key == QKeyCombination(Qt::Key_Down);
    for (std::size_t i = 0; i < 2; ++i)
        if (observersKey && focus == SpinEdit(i))
            ExpectSteps(i, key.key() == Qt::Key_Up ? 1 : -1, 1, 1);
    Key(key);
    return "key " + QKeySequence(key).toString().toStdString() + " in " + Described(focus);
}

// A click into a field's text, clear of a spin edit's arrow buttons; then,
// mostly, the whole text selected to be replaced; then the text typed.
std::string MonkeyTest::TypeText()
{
    const QList<TEdit*> fields = form->findChildren<TEdit*>();
    TEdit* field = Pick(fields);
    ClickInto(field, QRect(0, 0, field->width() / 2, field->height()));
    const bool replace = Chance(0.7);
    if (replace)
        Key(Qt::CTRL | Qt::Key_A);
    const QString text = RandomText();
    TypeCharacters(text);
    return "type " + Quoted(text) + (replace ? " over " : " into ") + Described(field);
}

// A small integer typed over a field of the settings, over one that does not
// convert if there is one: what the experimenter does after a report.
std::string MonkeyTest::SetField()
{
    QList<TEdit*> settings = form->findChildren<TEdit*>();
    settings.removeIf(
        [this](const TEdit* field) { return qobject_cast<const TSpinEdit*>(field) || field == form->Edit3; });
    QList<TEdit*> broken = settings;
    broken.removeIf([](const TEdit* field) { return TryTextToInteger(field->text().toStdString()).has_value(); });
    TEdit* field = Pick(broken.isEmpty() ? settings : broken);
    ClickInto(field, field->rect());
    Key(Qt::CTRL | Qt::Key_A);
    const QString text = QString::number(Uniform(0, 300));
    TypeCharacters(text);
    return "set " + Described(field) + " to " + Quoted(text);
}

std::string MonkeyTest::SetClipboard()
{
    const std::string_view pasted = Pick(PastedTexts);
    const QString text =
        Chance(0.2) ? QString::fromUtf8(pasted.data(), static_cast<qsizetype>(pasted.size())) : RandomText();
    QApplication::clipboard()->setText(text);
    return "clipboard " + Quoted(text);
}

// A click anywhere on any control: labels, images and frames included.
std::string MonkeyTest::ClickControl()
{
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    controls.removeIf([](const QWidget* control) { return !control->isVisible() || control->rect().isEmpty(); });
    const QWidget* control = Pick(controls);
    const QPoint at(Uniform(0, control->width() - 1), Uniform(0, control->height() - 1));
    Mouse(QTest::MouseClick, control->mapTo(form.get(), at));
    return "click " + Described(control) + " at " + Described(at);
}

std::string MonkeyTest::ClickPoint()
{
    const QPoint at = AnyPoint();
    Mouse(QTest::MouseClick, at);
    return "click the window at " + Described(at);
}

// The experimenter's most frequent click, on "次の試行".
std::string MonkeyTest::NextTrial()
{
    ClickInto(form->Button1, form->Button1->rect());
    return "click Button1";
}

std::string MonkeyTest::ClickArrow()
{
    const Arrow arrow = PickArrow();
    ExpectSteps(arrow.spinEdit, arrow.direction, 1, 1);
    Mouse(QTest::MouseClick, arrow.button->mapTo(form.get(), arrow.button->rect().center()));
    return "click " + Described(arrow.button);
}

// A press held with the event loop running, then released over the button
// or, after leaving it, away from it.
std::string MonkeyTest::HoldArrow()
{
    const Arrow arrow = PickArrow();
    const int held = Uniform(0, 650);
    const bool away = Chance(0.5);
    const QRect button(arrow.button->mapTo(form.get(), QPoint()), arrow.button->size());
    QPoint release = button.center();
    while (away && button.contains(release))
        release = AnyPoint();
    ExpectSteps(arrow.spinEdit, arrow.direction, away ? 0 : 1, INT_MAX);
    Mouse(QTest::MousePress, button.center());
    HoldFor(std::chrono::milliseconds(held));
    Mouse(QTest::MouseMove, release);
    Mouse(QTest::MouseRelease, release);
    return "hold " + Described(arrow.button) + " for " + std::to_string(held) + " ms, release " +
           (away ? "away at " + Described(release) : "over it");
}

std::string MonkeyTest::Reopen()
{
    OpenWindow();
    return "open the closed window again";
}

MonkeyTest::Arrow MonkeyTest::PickArrow()
{
    // The observer's comparison length more often than its height.
    const std::size_t spinEdit = Chance(0.75) ? 0 : 1;
    const int direction = Chance(0.5) ? 1 : -1;
    const char* name = direction > 0 ? "UpButton" : "DownButton";
    return {spinEdit, SpinEdit(spinEdit)->findChild<TSpinButton*>(name), direction};
}

void MonkeyTest::ExpectSteps(std::size_t spinEdit, int direction, int fewest, int most)
{
    spinSteps_ = SpinSteps{spinEdit, SpinEdit(spinEdit)->text(), direction, fewest, most, std::nullopt};
}

void MonkeyTest::Mouse(QTest::MouseAction action, QPoint at)
{
    QTest::mouseEvent(action, form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// A click at a random point of `area`, in the control's own coordinates.
void MonkeyTest::ClickInto(const QWidget* control, QRect area)
{
    const QPoint at(Uniform(area.left() + 1, area.right() - 1), Uniform(area.top() + 1, area.bottom() - 1));
    Mouse(QTest::MouseClick, control->mapTo(form.get(), at));
}

void MonkeyTest::Key(QKeyCombination key)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key.key(), key.keyboardModifiers());
}

void MonkeyTest::TypeCharacters(const QString& text)
{
    for (const QChar character : text) {
        // A typed character may reach a button, and close the window.
        if (!form->isVisible())
            return;
        QTest::keyClick(static_cast<QWidget*>(nullptr), character.toLatin1());
    }
}

// A point of the window's client area; never (0, 0), which QTest takes for
// the middle.
QPoint MonkeyTest::AnyPoint()
{
    return {Uniform(1, form->width() - 1), Uniform(1, form->height() - 1)};
}

// A text with a bias to those that matter: in parts of 25, 35, 15 and 25 in
// a hundred, a telling text; an integer small enough to draw; an integer
// anywhere in or just beyond the 32-bit range, in decimal or hexadecimal; a
// short random string of digits and their neighbours.
QString MonkeyTest::RandomText()
{
    switch (std::discrete_distribution<int>({25, 35, 15, 25})(random_)) {
    case 0:
        return QString::fromUtf8(Pick(TellingTexts));
    case 1:
        return QString::number(Uniform(-20, 420));
    case 2: {
        const std::int64_t value =
            std::uniform_int_distribution<std::int64_t>(-(std::int64_t{1} << 32), std::int64_t{1} << 32)(random_);
        return Chance(0.7) ? QString::number(value)
                           : "$" + QString::number(static_cast<std::uint64_t>(value) & 0x1FFFFFFFF, 16).toUpper();
    }
    default: {
        QString text;
        for (int length = Uniform(1, 10); length > 0; --length)
            text += QChar::fromLatin1(Pick(TextCharacters));
        return text;
    }
    }
}

TEST_F(MonkeyTest, RandomInputKeepsTheWindowsInvariants)
{
    bool seedGiven = false;
    const std::uint32_t seed = qEnvironmentVariable("MONKEY_SEED").toUInt(&seedGiven);
    bool stepsGiven = false;
    const int steps = qEnvironmentVariableIntValue("MONKEY_STEPS", &stepsGiven);
    Run(seedGiven ? seed : DefaultSeed, stepsGiven ? steps : DefaultSteps);
}

} // namespace
