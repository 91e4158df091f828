#pragma once
// The sample job of the starter catalogue: job SAMPLE, group G1, one part of every profile (beam,
// channel, angle, flat bar, plate, tee, tube) with holes on each of its faces, tools of several
// kinds and measuring systems, reference planes of every type (one sloped, some from the far
// end), stencil marks, and a mult of two beams on the beam line. Each part's header is given as
// the Part Information window gives it, its patterns and stencils and the mult through the
// documents' automation interfaces, and all saved as they save; the shapes, tools and machines it
// names must be in the catalogue already.

#include <string_view>

inline constexpr std::string_view kSampleJob = "SAMPLE";
inline constexpr std::string_view kSampleGroup = "G1";

// Saves the parts and the mult; throws std::runtime_error naming what was refused and why.
void SaveSampleJob();
