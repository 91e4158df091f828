#pragma once
// The machines of the starter catalogue, one of each kind: an angle line, a beam line, a plate
// punch, a drill line, a saw and a burning table, with the stock limits, kerfs and material types
// of a common shop and, for the three lines, their units (and so their tool stations) as the
// kind's Specifics dialog names them.

#include <memory>
#include <vector>

class CMachineDoc;

// Each machine as a document ready to be saved under its name.
std::vector<std::unique_ptr<CMachineDoc>> StarterMachines();
