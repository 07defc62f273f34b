#pragma once
// Transparent huge pages for the heap of large networks.
//
// An adjustment of thousands of points allocates and frees vectors of hundreds of megabytes.
// In pages of 4 KiB every first touch of them is a page fault, and on virtual machines the
// faults cost as much as the computation. The kernel gives huge pages on request (its
// "madvise" mode), but glibc's allocator asks for them only when its tunable
// glibc.malloc.hugetlb is set, and tunables are read when a program starts. So the program
// starts itself once more, at once and with the same arguments, with the tunable added to
// its environment.
//
// Does nothing when the kernel has no such mode (huge pages always or never), when the user
// chose the tunable, in a secure-execution program, or when this is already the restarted
// program; returns after a restart that could not be made, everything as it was.
void PovolitVelkeStranky(char** argv);
