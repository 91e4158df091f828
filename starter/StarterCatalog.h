#pragma once
// Writes the starter catalogue through the program's own documents and their saves: every shape,
// tool and machine into the shape, tool and machine directories of the profile, then the sample
// job under the Job/Group directory. Nothing may be refused or asked: any message, beep or
// refusal ends the run with an exception that names it.

#include <filesystem>

// Writes the catalogue onto drive C: mapped to folder (empty or absent), with the program's
// default directories: folder/Kestrom/Shapes, Tools, Machines and Jobs/SAMPLE/G1. For the run of
// a program: it installs its own drive map, an empty profile and a message service that refuses.
void WriteStarterCatalog(const std::filesystem::path& folder);
