#pragma once

// The number of cores this process may run on: those its CPU affinity
// allows (as `taskset` sets it), at least 1.
int usableCores();
