#pragma once

#include "Shapes.h"

namespace nb::art {

// The proportions of a standing figure, facing the viewer, centred in the body picture.
struct Figure
{
    float Mid = 80;
    float ShoulderY = 88;
    float ShoulderHalf; // half the width across the shoulders
    float WaistHalf;
    float HipHalf;
    float WaistY;
    float ArmRadius;
    float LegRadius;

    Shape Torso() const;
    Shape Hips() const;
    // One side's limbs; the other side is their mirror image about Mid.
    Shape UpperArm() const;
    Shape Forearm() const;
    Point Hand() const;
    Shape Thigh() const;
    Shape Shin() const;
    Shape Boot() const;
    Point Knee() const;
    Shape Head() const;
    Shape Neck() const;
};

Figure MaleFigure();
Figure FemaleFigure();

} // namespace nb::art
