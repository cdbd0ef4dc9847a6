#pragma once

// The built-in picture (img1 index) that each of the 24 picture buttons (imgdef index) starts
// from. The design step and a profile's "!" icon lines both draw from this one table.
inline int PictureButtonSource(int button)
{
    static constexpr int kSource[24] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                        12, 13, 14, 15, 21, 22, 16, 17, 18, 19, 20, 23};
    return button >= 0 && button < 24 ? kSource[button] : -1;
}
