/*
 * Fin extents come from one chain: whole degrees to radians, then cosine or sine, then a product
 * with the length, rounded to an integer only at the end.
 */
#include "fin_geometry.h"

#include "extended_trig.h"

namespace {

// pi rounded to a 64-bit significand: 3.1415926535897932385.
ExtendedReal Pi()
{
    // The constant already fills 64 bits, so Rounded keeps it exactly.
    return ExtendedReal::Rounded(false, WideUint<1>(0xC90FDAA22168C235), -62);
}

} // namespace

ExtendedReal FinAngleRadians(std::int32_t angleDegrees)
{
    const ExtendedReal product = ExtendedReal::FromInt32(angleDegrees) * Pi();
    return product.DividedBy(180);
}

std::int32_t FinDX(std::int32_t finLength, std::int32_t angleDegrees)
{
    return BankersRound(ExtendedReal::FromInt32(finLength) * ExtendedCos(FinAngleRadians(angleDegrees)));
}

std::int32_t FinDY(std::int32_t finLength, std::int32_t angleDegrees)
{
    return BankersRound(ExtendedReal::FromInt32(finLength) * ExtendedSin(FinAngleRadians(angleDegrees)));
}
