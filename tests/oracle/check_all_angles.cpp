// Compares the engine's FinAngleRadians, sine and cosine with MPFR's for
// every angle in [FROM, TO) (whole degrees, within the 32-bit range), on
// THREADS threads; scripts/check-all-angles runs it over all 2^32 angles in
// slices. Prints each mismatch and a last line "checked N angles, M
// mismatches"; exits 1 when there was a mismatch.
#include "extended_trig.h"
#include "fin_geometry.h"
#include "mpfr_oracle.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

bool Agrees(std::int32_t angle, std::mutex& outputLock)
{
    const ExtendedReal x = FinAngleRadians(angle);
    const mpfr_oracle::TSineCosine expected = mpfr_oracle::SinCos(x);
    const bool same = x == mpfr_oracle::FinAngleRadians(angle) && ExtendedSin(x) == expected.Sine &&
                      ExtendedCos(x) == expected.Cosine;
    if (!same) {
        const std::lock_guard lock(outputLock);
        std::printf("mismatch at angle %ld\n", static_cast<long>(angle));
    }
    return same;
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
    std::atomic<std::int64_t> mismatches{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            std::int64_t found = 0;
            for (std::int64_t angle = from + t; angle < to; angle += threads)
                found += Agrees(static_cast<std::int32_t>(angle), outputLock) ? 0 : 1;
            mismatches += found;
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::printf("checked %lld angles, %lld mismatches\n", static_cast<long long>(to - from),
                static_cast<long long>(mismatches.load()));
    return mismatches == 0 ? 0 : 1;
}
