// mueller-lyer-render: draws a stimulus with the experiment window's engine
// and writes it to a file, for stimulus sets made by script.
#include "bmp_encoder.h"
#include "drawings.h"
#include "render_job.h"
#include "stimulus_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {

enum ExitCode { Success = 0, FieldNotAnInteger = 1, UsageError = 2, FileNotWritten = 3 };

QByteArray Encode(const StimulusImage& image, bool png)
{
    if (!png) {
        const auto bmp = EncodeBmp(image);
        return QByteArray(reinterpret_cast<const char*>(bmp.data()), static_cast<qsizetype>(bmp.size()));
    }
    const QImage view(image.Bits(), image.Width(), image.Height(), image.BytesPerLine(), QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view.save(&buffer, "PNG");
    return bytes;
}

int Run(const QStringList& arguments)
{
    const TRenderJob job = ParseRenderArguments(arguments);
    if (job.HelpOnly) {
        std::fputs(job.HelpText.toLocal8Bit().constData(), stdout);
        if (!job.HelpText.endsWith('\n'))
            std::fputs("\n", stdout);
        return Success;
    }
    // The window's images are 400 x 400.
    StimulusImage image(400, 400);
    if (job.Comparison)
        DrawComparison(image, job.Fields);
    else
        DrawTestFigure(image, job.Fields);
    const QByteArray bytes = Encode(image, job.Png);
    const QByteArray name = QFile::encodeName(job.Output);
    WriteStimulusFile(std::string(name.constData(), static_cast<std::size_t>(name.size())), job.Output.toStdString(),
                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
    return Success;
}

void Report(const std::string& message)
{
    std::fprintf(stderr, "mueller-lyer-render: ");
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        return Run(app.arguments());
    } catch (const EUsageError& error) {
        Report(error.what());
        std::fputs("Try 'mueller-lyer-render --help'.\n", stderr);
        return UsageError;
    } catch (const EConvertError& error) {
        Report(ReportText(error.Message()));
        return FieldNotAnInteger;
    } catch (const Exception& error) {
        Report(ReportText(error.Message()));
        return FileNotWritten;
    }
}
