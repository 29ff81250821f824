// The command-line renderer, end to end: the real program writing real files.
#include "bmp_encoder.h"
#include "child_process.h"
#include "drawn_images.h"
#include "errors.h"
#include "file_bytes.h"
#include "fresh_folder.h"
#include "image_check.h"
#include "render_command.h"
#include "settings.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <cerrno>
#include <cstring>
#include <memory>

#ifndef _WIN32
#include "pipe_head.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A text file as the program wrote it, its line ends as "\n" on every system.
std::string Lines(const fs::path& path)
{
    const Bytes bytes = ReadBytes(path);
    std::string text;
    for (const std::uint8_t byte : bytes)
        if (byte != '\r')
            text += static_cast<char>(byte);
    return text;
}

// A fresh folder for each test; the renderer runs in it.
class Renderer : public ::testing::Test {
protected:
    TChildOutcome Render(const std::vector<std::string>& arguments, const fs::path& standardOutput = {}) const
    {
        std::vector<std::string> command = RenderCommand;
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunChild(command, Dir(), standardOutput);
    }
    fs::path Path(const std::string& name) const { return Dir() / fs::path(std::u8string(name.begin(), name.end())); }
    const fs::path& Dir() const { return folder_.Path(); }

private:
    FreshFolder folder_{"render-test"};
};

std::string Describe(const TChildOutcome& run)
{
    return "exit " + std::to_string(run.ExitCode) + ", signal " + std::to_string(run.Signal) + ", standard error:\n" +
           run.StandardError;
}

TEST_F(Renderer, WritesTheSameBmpBytesAsTheEngine)
{
    TWindowFields fields;
    const TChildOutcome defaults = Render({"default.bmp"});
    ASSERT_EQ(defaults.ExitCode, 0) << Describe(defaults);
    EXPECT_TRUE(BmpIs(ReadBytes(Path("default.bmp")), EncodeBmp(TestFigureOf(fields))));

    fields.FigureKind() = fkBrentano;
    fields.MainLineWidth() = "7";
    fields.FinThickness() = "4";
    const TChildOutcome run = Render({"--kind", "brentano", "--main-width", "7", "--fin-thickness", "4", "out.bmp"});
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    EXPECT_TRUE(BmpIs(ReadBytes(Path("out.bmp")), EncodeBmp(TestFigureOf(fields))));
}

TEST_F(Renderer, WritesThePixelsOfTheComparisonAsPng)
{
    TWindowFields fields;
    fields.ComparisonLength() = -37;
    fields.ComparisonHeight() = 9;
    fields.FrameBrightness() = "100";
    const TChildOutcome run = Render({"--image", "comparison", "--comparison-length", "-37", "--comparison-height", "9",
                                      "--frame-brightness", "100", "c.png"});
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);

    const Bytes png = ReadBytes(Path("c.png"));
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 3),
        &stbi_image_free);
    ASSERT_TRUE(pixels) << stbi_failure_reason();
    EXPECT_EQ(channels, 3) << "an RGB picture";
    const RasterView decoded{width, height, {pixels.get(), static_cast<std::size_t>(3 * width * height)}};
    EXPECT_TRUE(ImageIs(decoded, ViewOf(ComparisonOf(fields))));
}

TEST_F(Renderer, ABadFieldPrintsTheWindowsMessageAndWritesNothing)
{
    WriteBytes(Path("out.bmp"), "earlier");
    const TChildOutcome run = Render({"--fin-angle", "3O", "out.bmp"});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.StandardError, "mueller-lyer-render: '3O' は整数ではありません.\n");
    EXPECT_EQ(ReadBytes(Path("out.bmp")), BytesOfText("earlier"));
}

// Each way of giving a field's text, end to end. What the renderer must then
// do is the engine's own result for the texts that the options deliver: their
// drawing, or, where one of them is not an integer, exit 1 with the
// conversion's message and no file.
TEST_F(Renderer, EveryFormOfAnOptionDeliversItsText)
{
    using FieldText = std::string& (TWindowFields::*)();
    struct Field {
        FieldText field;
        std::string text;
    };
    struct Case {
        const char* form;
        std::vector<std::string> arguments;
        std::vector<Field> expected; // the other fields keep their defaults
        std::string output = "out.bmp";
    };
    const FieldText angle = &TWindowFields::FinAngle;
    const FieldText length = &TWindowFields::MainLineLength;
    const Case cases[] = {
        {"NAME=VALUE", {"--fin-angle=$2D", "out.bmp"}, {{angle, "$2D"}}},
        {"NAME VALUE", {"--fin-angle", "$2D", "out.bmp"}, {{angle, "$2D"}}},
        {"a value that looks like an option", {"--fin-angle", "-45", "out.bmp"}, {{angle, "-45"}}},
        {"NAME= before the output", {"--main-length=", "out.bmp"}, {{length, ""}}},
        {"NAME= before another option", {"--main-length=", "--fin-angle=45", "out.bmp"}, {{length, ""}, {angle, "45"}}},
        {"a quoted empty value", {"--fin-angle", "", "out.bmp"}, {{angle, ""}}},
        {"repeated, the last counts", {"--fin-angle=60", "--fin-angle", "$2D", "out.bmp"}, {{angle, "$2D"}}},
        {"repeated, the last counts when empty", {"--fin-angle", "60", "--fin-angle=", "out.bmp"}, {{angle, ""}}},
        {"repeated, an empty one replaced", {"--fin-angle=", "--fin-angle=60", "out.bmp"}, {{angle, "60"}}},
        {"-- before an output starting with -", {"--fin-angle=$2D", "--", "-out.bmp"}, {{angle, "$2D"}}, "-out.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        TWindowFields fields;
        for (const Field& expected : c.expected)
            (fields.*expected.field)() = expected.text;
        const TChildOutcome run = Render(c.arguments);
        try {
            const StimulusImage drawn = TestFigureOf(fields);
            EXPECT_EQ(run.ExitCode, 0) << Describe(run);
            EXPECT_TRUE(BmpIs(ReadBytes(Path(c.output)), EncodeBmp(drawn)));
        } catch (const EConvertError& error) {
            EXPECT_EQ(run.ExitCode, 1) << Describe(run);
            EXPECT_EQ(run.StandardError, "mueller-lyer-render: " + ReportText(error.Message()) + "\n");
            EXPECT_FALSE(fs::exists(Path(c.output)));
        }
        fs::remove(Path(c.output));
    }
}

TEST_F(Renderer, UsageErrorsSayWhatIsWrong)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    for (const Case& c : {Case{{"--bogus", "x.bmp"}, "bogus"}, Case{{"--kind", "sideways", "x.bmp"}, "sideways"},
                          Case{{"--fins"}, "fins"}, Case{{}, "no OUTPUT"}, Case{{"a.bmp", "b.bmp"}, "only one"},
                          Case{{"x.jpg"}, ".bmp or .png"}, Case{{"--comparison-length", "1.5", "x.bmp"}, "1.5"},
                          Case{{"--image", "both", "x.bmp"}, "both"}, Case{{"--kind=", "x.bmp"}, "not ''"},
                          Case{{"--fin-angle=", "45", "x.bmp"}, "only one"}}) {
        const TChildOutcome run = Render(c.arguments);
        EXPECT_EQ(run.ExitCode, 2) << Describe(run);
        EXPECT_NE(run.StandardError.find(c.says), std::string::npos) << run.StandardError;
        EXPECT_NE(run.StandardError.find("\nTry 'mueller-lyer-render --help'.\n"), std::string::npos)
            << run.StandardError;
    }
    EXPECT_TRUE(fs::is_empty(Dir()));
}

TEST_F(Renderer, HelpAndVersionGoToStandardOutput)
{
    const TChildOutcome help = Render({"--help"}, Path("help.txt"));
    EXPECT_EQ(help.ExitCode, 0) << Describe(help);
    EXPECT_NE(Lines(Path("help.txt")).find("--comparison-length"), std::string::npos);

    const TChildOutcome version = Render({"--version"}, Path("version.txt"));
    EXPECT_EQ(version.ExitCode, 0) << Describe(version);
    EXPECT_EQ(Lines(Path("version.txt")), std::string("mueller-lyer-render ") + ProjectVersion + "\n");
}

TEST_F(Renderer, NamesAreUsedAsGiven)
{
    // Japanese, a blank and no extension that the program knows of in the
    // folder's name; the file keeps exactly the name given.
    fs::create_directory(Path("刺激 セット"));
    const TChildOutcome run = Render({"刺激 セット/内向 1.bmp"});
    ASSERT_EQ(run.ExitCode, 0) << Describe(run);
    EXPECT_EQ(ReadBytes(Path("刺激 セット/内向 1.bmp")).size(), 480054u);
#ifndef _WIN32
    // Bytes that are not UTF-8 are a name of their own each, not one
    // replacement character that both would turn into.
    ASSERT_EQ(Render({"--kind", "inward", "stim_\xe9.bmp"}).ExitCode, 0);
    ASSERT_EQ(Render({"--kind", "outward", "stim_\xe8.bmp"}).ExitCode, 0);
    TWindowFields outward;
    outward.FigureKind() = fkOutwardOnly;
    EXPECT_TRUE(BmpIs(ReadBytes(Dir() / "stim_\xe9.bmp"), EncodeBmp(TestFigureOf({}))));
    EXPECT_TRUE(BmpIs(ReadBytes(Dir() / "stim_\xe8.bmp"), EncodeBmp(TestFigureOf(outward))));
#endif
}

TEST_F(Renderer, AFileThatCannotBeCreatedIsReportedWithTheSystemsReason)
{
    fs::create_directory(Path("folder.bmp"));
    WriteBytes(Path("read-only.bmp"), "earlier");
    fs::permissions(Path("read-only.bmp"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    struct Case {
        std::string name;
        std::string posixReason;
    };
    for (const Case& c : {Case{"missing-folder/out.bmp", std::strerror(ENOENT)},
                          Case{"folder.bmp", std::strerror(EISDIR)}, Case{"read-only.bmp", std::strerror(EACCES)}}) {
        const TChildOutcome run = Render({c.name});
        EXPECT_EQ(run.ExitCode, 3) << Describe(run);
        const std::string first = "mueller-lyer-render: ファイル '" + c.name + "' を作成できません.\n";
        ASSERT_EQ(run.StandardError.substr(0, first.size()), first) << run.StandardError;
        const std::string reason = run.StandardError.substr(first.size());
#ifdef _WIN32
        EXPECT_GT(reason.size(), 1u) << "no reason given for " << c.name;
        EXPECT_EQ(reason.find('\n'), reason.size() - 1) << reason;
#else
        EXPECT_EQ(reason, c.posixReason + "\n") << c.name;
#endif
    }
    EXPECT_FALSE(fs::exists(Path("missing-folder")));
    EXPECT_TRUE(fs::is_directory(Path("folder.bmp")));
    EXPECT_TRUE(fs::is_empty(Path("folder.bmp")));
    EXPECT_EQ(ReadBytes(Path("read-only.bmp")), BytesOfText("earlier"));
}

// Names are quoted in messages as coreutils quotes them: an escape sequence
// or a line end in a name never reaches the terminal, and the quoted name
// pasted into a shell names the same file.
TEST_F(Renderer, NamesInMessagesAreQuotedWithControlCharactersEscaped)
{
    struct Case {
        std::string name;
        std::string shown;
    };
    std::vector<Case> cases = {
        {"missing/out.bmp", "'missing/out.bmp'"},
        {"missing/刺激 1.bmp", "'missing/刺激 1.bmp'"},
        {"missing/\x1b[31mred.bmp", "'missing/'$'\\033''[31mred.bmp'"},
        {"missing/a\nb\tc.bmp", "'missing/a'$'\\n''b'$'\\t''c.bmp'"},
        {"missing/it's.bmp", "'missing/it'\\''s.bmp'"},
        {"missing/\xc2\x9b.bmp", "'missing/'$'\\302\\233''.bmp'"}, // a C1 control: the terminal's CSI
    };
#ifndef _WIN32
    cases.push_back({"missing/\xe9.bmp", "'missing/'$'\\351''.bmp'"}); // a byte that is not UTF-8
#endif
    for (const Case& c : cases) {
        const TChildOutcome run = Render({c.name});
        EXPECT_EQ(run.ExitCode, 3) << Describe(run);
        const std::string first = "mueller-lyer-render: ファイル " + c.shown + " を作成できません.\n";
        EXPECT_EQ(run.StandardError.substr(0, first.size()), first) << run.StandardError;
    }
}

#ifndef _WIN32
ino_t InodeOf(const fs::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

TEST_F(Renderer, AFailedWriteOfItsOwnOutputIsNotSuccess)
{
    const TChildOutcome run = Render({"--help"}, "/dev/full");
    EXPECT_EQ(run.ExitCode, 3) << Describe(run);
    EXPECT_NE(run.StandardError.find(std::strerror(ENOSPC)), std::string::npos) << run.StandardError;
}

// `mueller-lyer-render --help | true`: the reader has gone before the
// output is written; the program says so and ends with status 3, not by
// SIGPIPE.
TEST_F(Renderer, OutputIntoAClosedPipeEndsWithStatus3)
{
    for (const char* option : {"--help", "--version"}) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);
        const TChildOutcome run = Render({option}, "/proc/self/fd/" + std::to_string(ends[1]));
        ::close(ends[1]);
        EXPECT_EQ(run.Signal, 0) << option << ": " << Describe(run);
        EXPECT_EQ(run.ExitCode, 3) << option << ": " << Describe(run);
        EXPECT_NE(run.StandardError.find(std::strerror(EPIPE)), std::string::npos) << run.StandardError;
    }
}

// An earlier file written in place (it has another name) whose write fails
// (strace makes the disk's writes fail): the second line says that the file
// is no longer what it was.
TEST_F(Renderer, AWriteThatFailsInPlaceSaysTheFileIsIncomplete)
{
    const char* strace = "/usr/bin/strace";
    if (RenderCommand.size() != 1 || ::access(strace, X_OK) != 0)
        GTEST_SKIP() << "needs strace, and the renderer built for this machine";
    WriteBytes(Path("a.bmp"), "earlier");
    ASSERT_EQ(::link(Path("a.bmp").c_str(), Path("b.bmp").c_str()), 0);
    // LeakSanitizer (in the sanitizers' build) cannot work under a tracer.
    const TChildOutcome run =
        RunChild({strace, "-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-e", "trace=pwrite64",
                  "-e", "inject=pwrite64:error=EIO", RenderCommand.front(), "a.bmp"},
                 Dir(), {});
    EXPECT_EQ(run.ExitCode, 3) << Describe(run);
    EXPECT_EQ(run.StandardError,
              "mueller-lyer-render: ストリームへの書き込みエラー.\nInput/output error; the file is incomplete\n");
}

// A disk that fails the rename of the new file over the earlier one
// (strace makes it fail): the save fails with status 3 and the system's
// reason, and the earlier file is as it was, never written in place instead.
TEST_F(Renderer, ARenameThatFailsLeavesTheEarlierFileAndFails)
{
    const char* strace = "/usr/bin/strace";
    if (RenderCommand.size() != 1 || ::access(strace, X_OK) != 0)
        GTEST_SKIP() << "needs strace, and the renderer built for this machine";
    WriteBytes(Path("a.bmp"), "earlier");
    const ino_t earlier = InodeOf(Path("a.bmp"));
    const TChildOutcome run = RunChild({strace, "-f", "-qq", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0",
                                        "-e", "trace=rename,renameat,renameat2", "-e",
                                        "inject=rename,renameat,renameat2:error=EIO", RenderCommand.front(), "a.bmp"},
                                       Dir(), {});
    EXPECT_EQ(run.ExitCode, 3) << Describe(run);
    EXPECT_EQ(run.StandardError, "mueller-lyer-render: ファイル 'a.bmp' を作成できません.\nInput/output error\n");
    EXPECT_TRUE(Lines(Path("a.bmp")) == "earlier") << "the earlier file was written although its rename failed";
    EXPECT_EQ(InodeOf(Path("a.bmp")), earlier);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1) << "the new file left behind";
}

// Under a limit on file sizes of 0 (`ulimit -f 0`) the save fails with
// status 3 and a message, not by the signal that the limit raises (SIGXFSZ),
// also where standard error is a file, which then takes no message either.
TEST_F(Renderer, ALimitOnFileSizesIsAWriteErrorNotASignal)
{
    WriteBytes(Path("a.bmp"), "earlier");
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "standard error a file" : "standard error a pipe");
        std::vector<std::string> command{
            "/bin/sh", "-c", std::string("ulimit -f 0 && exec \"$0\" \"$@\"") + (toFile ? " 2>error.txt" : "")};
        command.insert(command.end(), RenderCommand.begin(), RenderCommand.end());
        command.insert(command.end(), {"a.bmp"});
        const TChildOutcome run = RunChild(command, Dir(), {});
        EXPECT_EQ(run.Signal, 0) << "ended by a signal: " << Describe(run);
        EXPECT_EQ(run.ExitCode, 3) << Describe(run);
        if (!toFile) {
            EXPECT_EQ(run.StandardError, "mueller-lyer-render: ストリームへの書き込みエラー.\n" +
                                             std::string(std::strerror(EFBIG)) + "\n");
        }
        EXPECT_TRUE(Lines(Path("a.bmp")) == "earlier");
    }
}

TEST_F(Renderer, APipeWhoseReaderHasGoneIsAWriteError)
{
    const fs::path pipe = Path("pipe.bmp");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opened for reading and writing, so that the renderer finds a reader;
    // the reader takes the first 100 bytes and goes.
    const int reader = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    PipeHead head(reader, 100);
    const TChildOutcome run = Render({"pipe.bmp"});
    head.Wait();
    EXPECT_EQ(run.Signal, 0) << Describe(run);
    EXPECT_EQ(run.ExitCode, 3) << Describe(run);
    EXPECT_NE(run.StandardError.find("ストリームへの書き込みエラー"), std::string::npos) << run.StandardError;
}
#endif

} // namespace
