// Saving the test stimulus from the window: the file holds exactly the
// pixels shown; a failure is reported and damages nothing.
#include "form_fixture.h"

#include "bmp_encoder.h"
#include "file_bytes.h"
#include "file_errors.h"
#include "pipe_head.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Bytes Read(const QString& path)
{
    return ReadBytes(QFile::encodeName(path).toStdString());
}

std::vector<std::uint8_t> Encoded(const TImage* image)
{
    return EncodeBmp(image->Picture());
}

class SaveTest : public FormTest {
protected:
    // Types the path into Edit3 and clicks "テスト刺激を保存".
    void SaveAs(const QString& path)
    {
        form->Edit3->setText(path);
        QTest::mouseClick(form->Button3, Qt::LeftButton);
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SaveTest, WritesThePixelsShownAndMovesTheFocusToNextTrial)
{
    Open(0);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    const StimulusImage image1 = form->Image1->Picture();
    const StimulusImage image2 = form->Image2->Picture();
    const QString length = form->SpinEdit1->text();

    SaveAs(Path("stimulus.bmp"));
    const Bytes file = Read(Path("stimulus.bmp"));
    ASSERT_EQ(file.size(), 480054u);
    EXPECT_TRUE(BmpIs(file, Encoded(form->Image1)));
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 2), BytesOfText("BM"));
    EXPECT_EQ(U32At(file, 2), 480054u);
    EXPECT_EQ(U32At(file, 10), 54u);
    EXPECT_EQ(U32At(file, 34), 480000u);
    EXPECT_EQ(Bytes(file.begin() + 240426, file.begin() + 240876), Bytes(450, 0))
        << "the main line, row 199, columns 124 to 273";
    EXPECT_EQ(Bytes(file.begin() + 359454, file.begin() + 359457), Bytes(3, 0xFF)) << "the background pixel (200, 100)";

    EXPECT_EQ(FocusName(), "Button1");
    EXPECT_TRUE(ImageIs(form->Image1->Picture(), image1));
    EXPECT_TRUE(ImageIs(form->Image2->Picture(), image2));
    EXPECT_EQ(form->SpinEdit1->text(), length);
    EXPECT_TRUE(reports.empty());
}

TEST_F(SaveTest, WritesTheSameBytesAsTheCommandLineRenderer)
{
    Open(1);
    SaveAs(Path("window.bmp"));
    QProcess renderer;
    renderer.start(RENDER_PROGRAM, {Path("renderer.bmp")});
    ASSERT_TRUE(renderer.waitForFinished(60000));
    ASSERT_EQ(renderer.exitCode(), 0);
    EXPECT_TRUE(BmpIs(Read(Path("window.bmp")), Read(Path("renderer.bmp"))));
}

TEST_F(SaveTest, NamesAreUsedExactlyAsTyped)
{
    Open(0);
    const std::vector<std::uint8_t> expected = Encoded(form->Image1);
    SaveAs(Path("twice.bmp"));
    SaveAs(Path("twice.bmp"));
    EXPECT_TRUE(BmpIs(Read(Path("twice.bmp")), expected)) << "the second save replaces the first";
    SaveAs(Path("picture.png"));
    SaveAs(Path("no-extension"));
    SaveAs(Path(" spaced .bmp "));
    EXPECT_TRUE(BmpIs(Read(Path("picture.png")), expected)) << "BMP bytes whatever the extension";
    EXPECT_TRUE(BmpIs(Read(Path("no-extension")), expected));
    EXPECT_TRUE(BmpIs(Read(Path(" spaced .bmp ")), expected)) << "blanks are not trimmed";
    SaveAs(Path("刺激.bmp"));
    EXPECT_TRUE(BmpIs(ReadBytes(dir.path().toStdString() + "/\xe5\x88\xba\xe6\xbf\x80.bmp"), expected))
        << "the typed name in the file system's encoding, UTF-8";

    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    SaveAs("relative.bmp");
    QDir::setCurrent(before);
    EXPECT_TRUE(BmpIs(Read(Path("relative.bmp")), expected)) << "a relative name is in the current folder";
    EXPECT_TRUE(reports.empty());
}

TEST_F(SaveTest, AfterAFailedTrialSavesTheImageAsTheTrialLeftIt)
{
    Open(0);
    form->Edit12->setText("gap");
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    SaveAs(Path("white.bmp"));
    EXPECT_TRUE(BmpIs(Read(Path("white.bmp")), EncodeBmp(WhiteImage())));
}

TEST_F(SaveTest, FailuresAreReportedAndChangeNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    QFile earlier(Path("read-only.bmp"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    ::chmod(QFile::encodeName(Path("read-only.bmp")).constData(), 0444);

    struct Case {
        QString path;
        QString message;
    };
    const Case cases[] = {
        {"", "ファイル  を作成できません."},
        {Path("missing/x.bmp"), "ファイル " + Path("missing/x.bmp") + " を作成できません."},
        {Path("folder"), "ファイル " + Path("folder") + " を作成できません."},
        {Path("read-only.bmp"), "ファイル " + Path("read-only.bmp") + " を作成できません."},
        {"/dev/full", "ストリームへの書き込みエラー."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        reports.clear();
        Open(0);
        const StimulusImage image1 = form->Image1->Picture();
        const StimulusImage image2 = form->Image2->Picture();
        SaveAs(c.path);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].title, "window_tests");
        EXPECT_EQ(reports[0].text, c.message);
        EXPECT_EQ(FocusName(), "Button3") << "the focus stays where the click put it";
        EXPECT_EQ(form->Edit3->text(), c.path);
        EXPECT_TRUE(ImageIs(form->Image1->Picture(), image1));
        EXPECT_TRUE(ImageIs(form->Image2->Picture(), image2));
    }
    EXPECT_EQ(Read(Path("read-only.bmp")), BytesOfText("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"folder", "read-only.bmp"}))
        << "no file or temporary file left behind";
}

// A pipe whose reader stops early, as `head -c 100` does: a write error is
// reported and the window goes on, rather than ending by SIGPIPE.
TEST_F(SaveTest, APipeWhoseReaderHasGoneIsReportedAsAWriteError)
{
    Open(0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    PipeHead head(ends[0], 100);
    SaveAs(QString("/proc/self/fd/%1").arg(ends[1]));
    EXPECT_EQ(head.Wait(), 100u);
    ::close(ends[1]);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "ストリームへの書き込みエラー.");
    EXPECT_EQ(FocusName(), "Button3");
}

// A limit on file sizes of 0 (`ulimit -f 0`): the save is a write error in
// the box, nothing is written, and the signal that the limit raises
// (SIGXFSZ) does not end the window.
TEST_F(SaveTest, ALimitOnFileSizesIsReportedAsAWriteError)
{
    Open(0);
    QFile earlier(Path("earlier.bmp"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const rlimit none{0, before.rlim_max};
    // No check meanwhile: a failure's report would be written under the limit too.
    const bool limited = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
    SaveAs(Path("new.bmp"));
    SaveAs(Path("earlier.bmp"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(limited);
    ASSERT_EQ(reports.size(), 2u);
    for (const auto& report : reports)
        EXPECT_EQ(report.text, "ストリームへの書き込みエラー.");
    EXPECT_EQ(FocusName(), "Button3");
    EXPECT_EQ(Read(Path("earlier.bmp")), BytesOfText("earlier"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"earlier.bmp"}))
        << "no file or temporary file left behind";
}

// A save that failed while it wrote an earlier file in place has left that
// file incomplete: the box says so under its fixed message, with the
// system's reason, as the renderer does. (Such a failure needs a disk that
// breaks, which the writer's own tests make; here a trial's draw raises it,
// through the same report.)
TEST_F(SaveTest, AnIncompleteFileIsSaidUnderTheMessage)
{
    int draws = 0;
    OpenWith({
        .Draw = [&]() -> int {
            if (++draws > 1)
                throw EWriteError(std::make_error_code(std::errc::io_error), true);
            return 0;
        },
        .Report =
            [this](QWidget*, const QString& title, const QString& text, const QString& field) {
                reports.push_back({title, text, field});
            },
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, "ストリームへの書き込みエラー.\nInput/output error; the file is incomplete");
}

} // namespace
