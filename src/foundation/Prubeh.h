#pragma once
// Progress of a long read, and its cancellation.
//
// A command that reads files sets an observer for its length (TsledovaniPrubehu); the readers
// report the share they have done at a coarse stride (every few thousand lines, every few
// megabytes). The observer answers false when the user cancelled: the report then throws
// TzruseniCteni, which the reader lets through (it is no std::exception, so no reader takes it
// for a bad line) and the command catches. Readers build their results apart from the lists
// and add them only after the last report, so a cancelled read changes nothing.
//
// Without an observer a report costs one test of a thread-local pointer. Shares nest: a part
// (TcastPrubehu) maps the shares reported inside it into its range of the enclosing part, so
// a reader reports 0..1 of its own work whatever calls it.
#include <cstddef>
#include <functional>
#include <string>

// The share of a file's progress taken by reading and decoding its bytes; the rest is the
// parsing of its lines.
inline constexpr double kPodilCteniSouboru = 0.25;

// The user cancelled a read.
class TzruseniCteni {};

// The observer: the share done (0..1, never decreasing within one observation) and the label
// of the current part (the path of the file being read, "" when none); false asks to cancel.
using TpozorovatelPrubehu = std::function<bool(double podil, const std::string& popisek)>;

// Sets the observer of this thread for its lifetime (the previous one comes back after).
class TsledovaniPrubehu {
public:
    explicit TsledovaniPrubehu(TpozorovatelPrubehu pozorovatel);
    ~TsledovaniPrubehu();
    TsledovaniPrubehu(const TsledovaniPrubehu&) = delete;
    TsledovaniPrubehu& operator=(const TsledovaniPrubehu&) = delete;

    struct Tstav;

private:
    Tstav* predchozi_;
};

// The shares reported inside its lifetime map into [od, do) of the enclosing part; `popisek`
// (when not empty) labels the reports inside it.
class TcastPrubehu {
public:
    TcastPrubehu(double od, double po, const std::string& popisek = "");
    ~TcastPrubehu();
    TcastPrubehu(const TcastPrubehu&) = delete;
    TcastPrubehu& operator=(const TcastPrubehu&) = delete;

private:
    bool aktivni_;
    double od_, po_;
    std::string popisek_;
};

// True while an observer is set on this thread.
bool SledujePrubeh();

// Reports `podil` (0..1) of the current part; throws TzruseniCteni when the observer asks to
// cancel. Does nothing without an observer.
void HlasitPrubeh(double podil);

// The stride of the line loops: every 4096th line (the first included).
inline void PrubehRadku(std::size_t i, std::size_t pocet)
{
    if ((i & 4095u) == 0 && pocet > 0 && SledujePrubeh())
        HlasitPrubeh(static_cast<double>(i) / static_cast<double>(pocet));
}
