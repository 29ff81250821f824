// Prints, for a few hundred seeded random settings, the renderer's arguments
// and a digest of the BMP file that they give, so that the builds for other
// systems can be compared with this machine's, line by line. The settings
// lean on what differs between systems if anything does: the 32-bit limits,
// odd angles, huge fin lengths, pens wider than the image.
//
//   render_digests SEED COUNT
#include "bmp_encoder.h"
#include "drawings.h"
#include "errors.h"
#include "render_job.h"

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The generator's raw numbers are the same on every system; the standard
// library's distributions are not, so none is used.
class Settings {
public:
    explicit Settings(std::uint32_t seed) : random_(seed) {}

    std::vector<std::string> Next()
    {
        // Pens and greys are mostly ordinary, so that most figures show
        // their fins rather than an image covered by one huge pen.
        const std::pair<const char*, std::int32_t> fields[] = {
            {"--main-length", Ordinary(400)},      {"--main-width", Ordinary(6)},     {"--frame-brightness", Ordinary(256)},
            {"--fill-brightness", Ordinary(256)}, {"--frame-thickness", Ordinary(6)}, {"--fin-thickness", Ordinary(6)},
            {"--fin-brightness", Ordinary(256)}, {"--fin-length", Value()},     {"--fin-angle", Value()},
            {"--pair-gap", Ordinary(400)}};
        static const char* const kinds[] = {"inward", "outward", "stacked", "brentano"};
        static const char* const fins[] = {"both", "top", "bottom"};
        std::vector<std::string> arguments = {"render_digests"};
        for (const auto& [field, value] : fields) {
            arguments.push_back(field);
            arguments.push_back(std::to_string(value));
        }
        arguments.insert(arguments.end(), {"--kind", kinds[random_() % 4], "--fins", fins[random_() % 3]});
        if (random_() % 8 == 0) {
            arguments.insert(arguments.end(), {"--image", "comparison", "--comparison-length",
                                               std::to_string(Value()), "--comparison-height",
                                               std::to_string(Value())});
        }
        arguments.push_back("x.bmp");
        return arguments;
    }

private:
    // Three times in four 0 .. limit-1, else any value.
    std::int32_t Ordinary(std::uint32_t limit)
    {
        const std::uint32_t raw = static_cast<std::uint32_t>(random_());
        return raw % 4 != 0 ? static_cast<std::int32_t>(raw / 4 % limit) : Value();
    }

    std::int32_t Value()
    {
        const std::uint32_t raw = static_cast<std::uint32_t>(random_());
        switch (random_() % 6) {
        case 0: // a drawing on the image
            return static_cast<std::int32_t>(raw % 500) - 50;
        case 1: // near a 32-bit limit
            return static_cast<std::int32_t>(raw % 4 < 2 ? 0x7FFFFFFFu - raw % 3 : 0x80000000u + raw % 3);
        case 2: // large, either sign
            return static_cast<std::int32_t>(raw);
        case 3: // 4k + 1, where halves of fin extents lie
            return static_cast<std::int32_t>(4 * (raw % 2000) + 1);
        default: // small and odd, as angles often are
            return static_cast<std::int32_t>(raw % 721) - 360;
        }
    }

    std::mt19937 random_;
};

// FNV-1a, 64 bits: a difference anywhere in the file changes it.
std::uint64_t Digest(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t digest = 0xcbf29ce484222325u;
    for (const std::uint8_t byte : bytes)
        digest = (digest ^ byte) * 0x100000001b3u;
    return digest;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: render_digests SEED COUNT\n", stderr);
        return 2;
    }
    Settings settings(static_cast<std::uint32_t>(std::stoul(argv[1])));
    for (unsigned long i = 0, count = std::stoul(argv[2]); i < count; ++i) {
        const std::vector<std::string> arguments = settings.Next();
        const TRenderJob job = ParseRenderArguments(arguments);
        StimulusImage image(400, 400);
        std::string outcome;
        try {
            job.Comparison ? DrawComparison(image, job.Fields) : DrawTestFigure(image, job.Fields);
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016" PRIx64, Digest(EncodeBmp(image)));
            outcome = digest;
        } catch (const Exception& error) {
            outcome = error.Message();
        }
        for (std::size_t a = 1; a + 1 < arguments.size(); ++a)
            std::printf("%s ", arguments[a].c_str());
        std::printf("-> %s\n", outcome.c_str());
    }
    return 0;
}
