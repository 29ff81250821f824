// The command-line renderer, end to end: the real program writing real files.
#include "bmp_encoder.h"
#include "drawings.h"
#include "render_job.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString standardError;
};

Outcome Render(const QStringList& arguments, const QString& directory)
{
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(RENDER_PROGRAM, arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ExpectedBmp(const TWindowFields& fields, bool comparison)
{
    StimulusImage image(400, 400);
    comparison ? DrawComparison(image, fields) : DrawTestFigure(image, fields);
    const auto bytes = EncodeBmp(image);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

class Renderer : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(Renderer, WritesTheSameBmpBytesAsTheEngine)
{
    TWindowFields fields;
    fields.RadioGroup1ItemIndex = 3;
    fields.Edit2 = "7";
    fields.Edit8 = "4";
    const Outcome run = Render({"--kind", "brentano", "--main-width", "7", "--fin-thickness", "4", "out.bmp"}, dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_EQ(Read(Path("out.bmp")), ExpectedBmp(fields, false));
}

TEST_F(Renderer, WritesTheComparisonAndPngOfTheSamePixels)
{
    TWindowFields fields;
    fields.SpinEdit1Value = -37;
    fields.SpinEdit2Value = 9;
    ASSERT_EQ(Render({"--image", "comparison", "--comparison-length", "-37", "--comparison-height", "9", "c.bmp"},
                     dir.path())
                  .exitCode,
              0);
    EXPECT_EQ(Read(Path("c.bmp")), ExpectedBmp(fields, true));

    ASSERT_EQ(Render({"--image", "comparison", "--comparison-length", "-37", "--comparison-height", "9", "c.png"},
                     dir.path())
                  .exitCode,
              0);
    QImage png(Path("c.png"));
    QImage bmp(Path("c.bmp"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888), bmp.convertToFormat(QImage::Format_RGB888));
}

TEST_F(Renderer, ABadFieldPrintsTheWindowsMessageAndWritesNothing)
{
    QFile earlier(Path("out.bmp"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();

    const Outcome run = Render({"--fin-angle", "3O", "out.bmp"}, dir.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.standardError, "mueller-lyer-render: '3O' は整数ではありません.\n");
    EXPECT_EQ(Read(Path("out.bmp")), "earlier");
}

TEST_F(Renderer, UsageErrorsSayWhatIsWrong)
{
    struct Case {
        QStringList arguments;
        const char* says;
    };
    for (const Case& c : {Case{{"--bogus", "x.bmp"}, "bogus"}, Case{{"--kind", "sideways", "x.bmp"}, "sideways"},
                          Case{{"--fins"}, "fins"}, Case{{}, "no OUTPUT"}, Case{{"a.bmp", "b.bmp"}, "only one"},
                          Case{{"x.jpg"}, ".bmp or .png"}, Case{{"--comparison-length", "1.5", "x.bmp"}, "1.5"},
                          Case{{"--image", "both", "x.bmp"}, "both"}}) {
        const Outcome run = Render(c.arguments, dir.path());
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.standardError.contains(c.says)) << run.standardError.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Renderer, AFileThatCannotBeWrittenIsReported)
{
    const Outcome run = Render({"missing-folder/out.bmp"}, dir.path());
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.standardError, "mueller-lyer-render: ファイル missing-folder/out.bmp を作成できません.\n");
}

TEST(ParseRenderArguments, EachOptionFeedsItsField)
{
    const TRenderJob job = ParseRenderArguments(
        {"render", "--main-length", " 12", "--main-width", "2", "--frame-brightness", "3", "--fill-brightness", "4",
         "--frame-thickness", "5", "--fin-thickness", "6", "--fin-brightness", "7", "--fin-length", "8", "--fin-angle",
         "$9", "--pair-gap", "10", "--kind", "stacked", "--fins", "bottom", "--comparison-length", "-11",
         "--comparison-height", "12", "out.PNG"});
    const TWindowFields& f = job.Fields;
    EXPECT_EQ((std::vector<std::string>{f.Edit1, f.Edit2, f.Edit5, f.Edit6, f.Edit7, f.Edit8, f.Edit9, f.Edit10, f.Edit11,
                                        f.Edit12}),
              (std::vector<std::string>{" 12", "2", "3", "4", "5", "6", "7", "8", "$9", "10"}));
    EXPECT_EQ(f.RadioGroup1ItemIndex, 2);
    EXPECT_EQ(f.RadioGroup2ItemIndex, 2);
    EXPECT_EQ(f.SpinEdit1Value, -11);
    EXPECT_EQ(f.SpinEdit2Value, 12);
    EXPECT_TRUE(job.Png);
    EXPECT_FALSE(job.Comparison);
}

} // namespace
