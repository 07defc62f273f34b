/*
 * Keeps one progress state per thread behind a thread-local pointer. TsledovaniPrubehu installs a
 * new state and restores the previous one when it ends. TcastPrubehu narrows the state's range,
 * and optionally its label, for its own scope and restores both afterwards. HlasitPrubeh maps a
 * share through the current range and then calls the observer.
 */
#include "foundation/Prubeh.h"

#include <algorithm>
#include <utility>

struct TsledovaniPrubehu::Tstav {
    TpozorovatelPrubehu pozorovatel;
    double od = 0, po = 1;   // the current part within the whole
    std::string popisek;     // the label of the current part
    double posledni = 0;     // the last share reported, so that the shares never go back
};

namespace {

thread_local TsledovaniPrubehu::Tstav* g_stav = nullptr;

}  // namespace

TsledovaniPrubehu::TsledovaniPrubehu(TpozorovatelPrubehu pozorovatel) : predchozi_(g_stav)
{
    g_stav = new Tstav{std::move(pozorovatel)};
}

TsledovaniPrubehu::~TsledovaniPrubehu()
{
    delete g_stav;
    g_stav = predchozi_;
}

TcastPrubehu::TcastPrubehu(double od, double po, const std::string& popisek) : aktivni_(g_stav != nullptr), od_(0), po_(1)
{
    if (!aktivni_) return;
    od_ = g_stav->od;
    po_ = g_stav->po;
    const double sirka = po_ - od_;
    // The new range lies inside the current one: a part for 0.5..1 inside an enclosing 0.2..0.6
    // becomes 0.4..0.6.
    g_stav->od = od_ + std::clamp(od, 0.0, 1.0) * sirka;
    g_stav->po = od_ + std::clamp(po, 0.0, 1.0) * sirka;
    if (!popisek.empty()) {
        popisek_ = std::move(g_stav->popisek);
        g_stav->popisek = popisek;
    } else {
        popisek_ = g_stav->popisek;
    }
}

TcastPrubehu::~TcastPrubehu()
{
    if (!aktivni_ || !g_stav) return;
    g_stav->od = od_;
    g_stav->po = po_;
    g_stav->popisek = std::move(popisek_);
}

bool SledujePrubeh() { return g_stav != nullptr; }

void HlasitPrubeh(double podil)
{
    TsledovaniPrubehu::Tstav* s = g_stav;
    if (!s) return;
    if (!(podil >= 0)) podil = 0;  // NaN too
    // The share is mapped into [od, po] and never falls below the last report: with od 0.2, po 0.6
    // and podil 0.5 the result is 0.4, but if 0.45 was already reported, 0.45 is reported again.
    const double celkem = std::min(1.0, std::max(s->posledni, s->od + std::min(podil, 1.0) * (s->po - s->od)));
    s->posledni = celkem;
    if (s->pozorovatel && !s->pozorovatel(celkem, s->popisek)) throw TzruseniCteni{};
}
