// mueller-lyer-render: draws a stimulus with the experiment window's engine
// and writes it to a file, for stimulus sets made by script.
#include "drawing_file.h"
#include "errors.h"
#include "native_arguments.h"
#include "quoted_name.h"
#include "render_job.h"
#include "stimulus_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum ExitCode { Success = 0, FieldNotAnInteger = 1, UsageError = 2, NotWritten = 3 };

// The program's own output (--help, --version) could not be written, as to
// a full device: it is not claimed as done.
class EOutputError : public Exception {
public:
    explicit EOutputError(int error)
        : Exception(std::string("cannot write to standard output: ") + std::strerror(error))
    {
    }
};

void WriteStandardOutput(const std::string& text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
        throw EOutputError(errno);
}

int Run(const NativeArguments& arguments)
{
    const TRenderJob job = ParseRenderArguments(arguments.Texts());
    if (job.InfoOnly) {
        WriteStandardOutput(job.InfoText);
        return Success;
    }
    WriteStimulusFile(arguments.PathOf(job.Output), QuotedName(job.Output),
                      DrawingFile(job.Fields, job.Comparison ? TDrawing::Comparison : TDrawing::TestFigure, job.Format));
    return Success;
}

void Report(const std::string& message)
{
    std::fputs("mueller-lyer-render: ", stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

// The window's message, then the system's reason on a line of its own, so
// that a script's user can tell a missing folder from a read-only file.
void ReportWithReason(const std::string& message, const std::string& reason)
{
    Report(ReportText(message));
    if (!reason.empty()) {
        std::fwrite(reason.data(), 1, reason.size(), stderr);
        std::fputc('\n', stderr);
    }
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef SIGPIPE
    // Output to a pipe whose reader has gone (`--help | true`) fails as any
    // write error does, with exit status 3, rather than ending the program.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef SIGXFSZ
    // So does a write past the limit on file sizes (`ulimit -f`): the
    // message's own too, where standard error is a file.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    try {
        return Run(NativeArguments(argc, argv));
    } catch (const EUsageError& error) {
        Report(error.what());
        std::fputs("Try 'mueller-lyer-render --help'.\n", stderr);
        return UsageError;
    } catch (const EConvertError& error) {
        Report(ReportText(error.Message()));
        return FieldNotAnInteger;
    } catch (const EFCreateError& error) {
        ReportWithReason(error.Message(), error.Reason());
        return NotWritten;
    } catch (const EWriteError& error) {
        // The reason says too when an earlier file written in place is now
        // part old, part new.
        ReportWithReason(error.Message(), error.Reason());
        return NotWritten;
    } catch (const std::exception& error) {
        Report(FailureMessage(error));
        return NotWritten;
    }
}
