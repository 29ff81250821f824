#include "extended_real.h"

#include <cmath>

std::int32_t BankersRound(Extended x)
{
    // llrintl rounds in the current mode, which is to-nearest-even throughout
    // the program; |x| stays far below 2^63 for every input the figures pass.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::llrint(x)));
}
