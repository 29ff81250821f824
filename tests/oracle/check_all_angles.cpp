// Compares the engine's FinAngleRadians, sine and cosine with MPFR's for
// every angle in [FROM, TO) (whole degrees, within the 32-bit range), on
// THREADS threads; scripts/check-all-angles runs it over all 2^32 angles in
// slices. The sine and cosine are taken pass by pass, as ExtendedSin and
// ExtendedCos take them, so that the check also counts the angles whose sine
// or cosine needed the 256- or the 512-bit pass. Prints each mismatch and a
// last line "checked N angles, M mismatches, A took 256 bits, B took 512
// bits"; exits 1 when there was a mismatch.
#include "extended_trig.h"
#include "fin_geometry.h"
#include "mpfr_oracle.h"

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TTally {
    std::int64_t Mismatches = 0;
    std::int64_t Took256 = 0;
    std::int64_t Took512 = 0;
};

// The first pass that decides, as ExtendedSin and ExtendedCos return it, and
// its width; no result when none does (they would throw).
std::optional<ExtendedReal> FirstDecision(TTrig function, const ExtendedReal& x, int& bits)
{
    for (const int passBits : ExtendedTrigPassBits) {
        bits = passBits;
        if (const auto result = ExtendedTrigPass(function, passBits, x))
            return result;
    }
    return std::nullopt;
}

void Check(std::int32_t angle, TTally& tally, std::mutex& outputLock)
{
    const ExtendedReal x = FinAngleRadians(angle);
    const mpfr_oracle::TSineCosine expected = mpfr_oracle::SinCos(x);
    int sineBits = 0, cosineBits = 0;
    const std::optional<ExtendedReal> sine = FirstDecision(TTrig::Sine, x, sineBits);
    const std::optional<ExtendedReal> cosine = FirstDecision(TTrig::Cosine, x, cosineBits);
    const int widest = sineBits > cosineBits ? sineBits : cosineBits;
    tally.Took256 += widest == 256 ? 1 : 0;
    tally.Took512 += widest == 512 ? 1 : 0;
    if (x == mpfr_oracle::FinAngleRadians(angle) && sine && *sine == expected.Sine && cosine &&
        *cosine == expected.Cosine)
        return;
    ++tally.Mismatches;
    const std::lock_guard lock(outputLock);
    std::printf("mismatch at angle %ld\n", static_cast<long>(angle));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FROM TO THREADS\n", argv[0]);
        return 2;
    }
    const std::int64_t from = std::stoll(argv[1]);
    const std::int64_t to = std::stoll(argv[2]);
    const int threads = std::stoi(argv[3]);
    if (from < INT32_MIN || to > std::int64_t{INT32_MAX} + 1 || from > to || threads < 1) {
        std::fprintf(stderr, "%s: FROM and TO must lie in the 32-bit range, FROM <= TO, THREADS >= 1\n", argv[0]);
        return 2;
    }

    std::mutex outputLock;
    std::vector<TTally> tallies(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::int64_t angle = from + t; angle < to; angle += threads)
                Check(static_cast<std::int32_t>(angle), tallies[static_cast<std::size_t>(t)], outputLock);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    TTally total;
    for (const TTally& tally : tallies) {
        total.Mismatches += tally.Mismatches;
        total.Took256 += tally.Took256;
        total.Took512 += tally.Took512;
    }
    std::printf("checked %lld angles, %lld mismatches, %lld took 256 bits, %lld took 512 bits\n",
                static_cast<long long>(to - from), static_cast<long long>(total.Mismatches),
                static_cast<long long>(total.Took256), static_cast<long long>(total.Took512));
    return total.Mismatches == 0 ? 0 : 1;
}
