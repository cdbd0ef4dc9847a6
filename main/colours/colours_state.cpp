#include "main/colours/colours_state.h"

#include <QDateTime>
#include <memory>
#include <random>

namespace tavrin {

void ColoursState::Randomize()
{
    if (RandomSeeded)
        return;
    RandomSeeded = true;
    if (Rnd)
        return;
    auto engine = std::make_shared<std::mt19937>(
        std::uint32_t(QDateTime::currentMSecsSinceEpoch() & 0xFFFFFFFF));
    Rnd = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

double ColoursState::draw()
{
    if (!Rnd)
        Randomize();
    const double r = Rnd();
    // A draw must stay below 1 so that Int(16 * r) is a palette index.
    return r < 0 ? 0 : (r >= 1 ? 0.9999999 : r);
}

} // namespace tavrin
