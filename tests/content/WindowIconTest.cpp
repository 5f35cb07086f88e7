/*
 * Draws the window icon at three sizes and samples single pixels to check its layout and colours.
 * Positions are fractions of the edge, so the same points serve each size, and colours are
 * compared by which channel is stronger, not by exact value.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "content/WindowIcon.h"

namespace {

using Rgba = std::array<int, 4>;

Rgba At(const std::vector<std::uint8_t>& icon, int size, float u, float v) {
    const int x = static_cast<int>(u * size);
    const int y = static_cast<int>(v * size);
    const std::uint8_t* p = &icon[(static_cast<std::size_t>(y) * size + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TEST(WindowIconTest, TheCatsFaceOnAMeadowDiscWithClearCorners) {
    for (const int size : {16, 64, 256}) {
        SCOPED_TRACE(size);
        const auto icon = content::DrawWindowIcon(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size) * size * 4);
        for (const auto& [u, v] :
             {std::pair{0.0f, 0.0f}, {0.99f, 0.0f}, {0.0f, 0.99f}, {0.99f, 0.99f}})
            EXPECT_EQ(At(icon, size, u, v)[3], 0) << u << "," << v;
        // Orange fur between the eyes, the blue collar under the chin, green
        // meadow at the disc's low edge: opaque, each with its own colour.
        const Rgba fur = At(icon, size, 0.5f, 0.42f);
        EXPECT_EQ(fur[3], 255);
        EXPECT_GT(fur[0], fur[1]);
        EXPECT_GT(fur[1], fur[2]);
        const Rgba collar = At(icon, size, 0.5f, 0.84f);
        EXPECT_GT(collar[2], collar[0]);
        const Rgba meadow = At(icon, size, 0.5f, 0.94f);
        EXPECT_GT(meadow[1], meadow[0]);
        EXPECT_GT(meadow[1], meadow[2]);
    }
}

}  // namespace
