#pragma once
// Reading files with the progress shown and a way to cancel.
#include <functional>
#include <string>

class Tjadro;

// What a command that adds files returns when the user cancelled the read (the lists, the
// file register and the files are as they were before the command).
inline constexpr int kCteniZruseno = -1;

// Runs `cteni` while the user services show its progress under `nadpis` (with the name of
// the file being read on a second line). True when the read ran to its end; false when the
// user cancelled it: the readers then stopped before they changed anything.
bool CistSPrubehem(Tjadro& jadro, const std::string& nadpis, const std::function<void()>& cteni);
