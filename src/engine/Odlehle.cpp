/*
 * Rejects outlying observations after an adjustment by testing each residual with TestOdlehlosti
 * (or TestOdlehlostiProvazeni for plumbing) and rebuilding each observation list from the records
 * that pass. Tmodel2::VylouceniOdlehlychHodnot drives the process: it computes the covariance,
 * copies the model into a second outlier model, runs one block function per enabled type at that
 * type's offset in the residual vector, reloads the reduced data and stores per-type rejection
 * counts. Each block function fills in every test before changing any list, so a failed test
 * leaves that list as it was.
 */
#include "engine/Odlehle.h"

#include <algorithm>
#include <exception>

#include "engine/Kvantil.h"
#include "foundation/Nastaveni.h"

namespace {

// Copies one test result onto the outlier model's copy of a record, so that both kept and rejected
// records carry their residual and its limit.
void Oznacit(TmerenaVelicina& z, const TtestOdlehlosti& t)
{
    z.oprava = t.oprava;
    z.normOprava = t.normOprava;
    z.odchylkaOprava = t.odchylkaOprava;
    z.mezniOprava = t.mezniOprava;
    z.jeOdlehly = t.jeOdlehly;
}

// Checks that every index used by a block exists: the copy must have a record for each tested
// record, and both vectors must reach offset + rovnic. The sum is taken in 64 bits, so a large
// offset cannot wrap.
bool Vejde(const TvektorMereni& vektor, const TvektorMereni& odlehle, const Tvector& opravy, const Tvector& q,
           int32_t offset, int32_t rovnic)
{
    const int64_t konec = static_cast<int64_t>(offset) + rovnic;
    return offset >= 0 && odlehle.Pocet() >= vektor.Pocet() && static_cast<int64_t>(opravy.size()) >= konec &&
           static_cast<int64_t>(q.size()) >= konec;
}

}  // namespace

bool VyloucitOdlehleHlavni(TvektorMereni& vektor, TindexVector& index, TvektorMereni& odlehle, const Tvector& opravy,
                           const Tvector& q, int32_t offset, real sigma0, real kvantil)
{
    const int32_t pocet = vektor.Pocet();
    if (!Vejde(vektor, odlehle, opravy, q, offset, pocet)) return false;
    // All tests run before anything is moved, so an early false return leaves `vektor`, `index`
    // and `odlehle` unchanged.
    std::vector<TtestOdlehlosti> testy(static_cast<std::size_t>(pocet));
    for (int32_t i = 0; i < pocet; ++i)
        if (!TestOdlehlosti(opravy[offset + i], vektor.zaznam[i].odchylka, q[offset + i], sigma0, kvantil, testy[i]))
            return false;
    std::vector<TmerenaVelicina> puvodni;
    // The swap leaves `vektor` empty with the old records in `puvodni`. The survivors are then
    // appended again in their original order.
    puvodni.swap(vektor.zaznam);
    vektor.zaznam.reserve(puvodni.size());
    index.clear();
    int32_t skupina = 0;
    int predchoziPoradi = 0;
    bool prvni = true;
    for (int32_t i = 0; i < pocet; ++i) {
        Oznacit(odlehle.zaznam[i], testy[i]);
        if (testy[i].jeOdlehly) continue;
        TmerenaVelicina z = puvodni[i];
        // A new group starts whenever a survivor's old poradi differs from the previous
        // survivor's. For old poradi 3, 3, 5 with the second record rejected, the survivors get
        // groups 1 and 2, and `index` becomes {0, 1, 2}.
        if (prvni || z.poradi != predchoziPoradi) {
            ++skupina;
            // Each group stores the position of its first survivor.
            index.push_back(vektor.Pocet());
            predchoziPoradi = z.poradi;
            prvni = false;
        }
        z.poradi = skupina;
        z.poradiPosun = skupina;
        vektor.PridejZaznam(z);
    }
    // The closing entry marks where the last group ends, so group g spans index[g - 1] up to
    // index[g].
    index.push_back(vektor.Pocet());
    return true;
}

bool VyloucitOdlehleDoplnek(TvektorMereni& vektor, TvektorMereni& odlehle, const Tvector& opravy, const Tvector& q,
                            int32_t offset, real sigma0, real kvantil)
{
    const int32_t pocet = vektor.Pocet();
    if (!Vejde(vektor, odlehle, opravy, q, offset, pocet)) return false;
    std::vector<TtestOdlehlosti> testy(static_cast<std::size_t>(pocet));
    for (int32_t i = 0; i < pocet; ++i)
        if (!TestOdlehlosti(opravy[offset + i], vektor.zaznam[i].odchylka, q[offset + i], sigma0, kvantil, testy[i]))
            return false;
    std::vector<TmerenaVelicina> puvodni;
    puvodni.swap(vektor.zaznam);
    vektor.zaznam.reserve(puvodni.size());
    for (int32_t i = 0; i < pocet; ++i) {
        Oznacit(odlehle.zaznam[i], testy[i]);
        if (testy[i].jeOdlehly) continue;
        TmerenaVelicina z = puvodni[i];
        // Renumbers the survivors consecutively from 1 by their new position, so the gaps left by
        // rejected records close.
        z.poradi = vektor.Pocet() + 1;
        vektor.PridejZaznam(z);
    }
    return true;
}

bool VyloucitOdlehleProvazeni(TvektorMereni& vektor, TvektorMereni& odlehle, const Tvector& opravy,
                              const Tvector& q, int32_t offset, real sigma0, real kvantil)
{
    const int32_t P = vektor.Pocet();
    // Plumbing uses two equations per record, so 2 * P residuals must fit after the offset.
    if (!Vejde(vektor, odlehle, opravy, q, offset, 2 * P)) return false;
    std::vector<TtestOdlehlosti> testy(static_cast<std::size_t>(P));
    for (int32_t i = 0; i < P; ++i)
        if (!TestOdlehlostiProvazeni(opravy[offset + i], opravy[offset + P + i], vektor.zaznam[i].odchylka,
                                     q[offset + i], q[offset + P + i], sigma0, kvantil, testy[i]))
            return false;
    std::vector<TmerenaVelicina> puvodni;
    puvodni.swap(vektor.zaznam);
    vektor.zaznam.reserve(puvodni.size());
    for (int32_t i = 0; i < P; ++i) {
        Oznacit(odlehle.zaznam[i], testy[i]);
        if (testy[i].jeOdlehly) continue;
        TmerenaVelicina z = puvodni[i];
        z.poradi = vektor.Pocet() + 1;
        vektor.PridejZaznam(z);
    }
    return true;
}

// ------------------------------------------------------------------------------- the model

bool Tmodel2::VylucovatOdlehle(const Tnastaveni& nastaveni)
{
    const Tprepinac& p = nastaveni.prepinac;
    // True only when some type has its switch on and also has observations. An enabled but empty
    // type does not count.
    probehloVycovaniOdlehlych = (p.vylucovatDelka && delka.Pocet() > 0) || (p.vylucovatSmer && smer.Pocet() > 0) ||
                                (p.vylucovatZenit && zenit.Pocet() > 0) ||
                                (p.vylucovatDoplnekDelka && doplnek.delka.Pocet() > 0) ||
                                (p.vylucovatDoplnekSmernik && doplnek.smernik.Pocet() > 0) ||
                                (p.vylucovatDoplnekPrevyseni && doplnek.prevyseni.Pocet() > 0) ||
                                (p.vylucovatDoplnekProvazeni && doplnek.provazeni.Pocet() > 0);
    return probehloVycovaniOdlehlych;
}

bool Tmodel2::VylouceniOdlehlychHodnot(Tmodel2& modelOdlehly, const Tnastaveni& nastaveni)
{
    try {
        // The test limits rely on the residual standard deviations from this covariance step, so
        // rejection stops here if it fails.
        if (!VypocetKovariancniMatice()) return false;
        modelOdlehly.KopirujCastOdlehle(*this);
        // The outlier model first stores the counts from before rejection. After the reload, the
        // remaining counts are subtracted from them, which leaves the number rejected: 10
        // distances before and 8 after gives 2.
        modelOdlehly.pocetDelkaOdlehly = pocetDelka;
        modelOdlehly.pocetSmerOdlehly = pocetSmer;
        modelOdlehly.pocetZenitOdlehly = pocetZenit;
        modelOdlehly.doplnek.pocetDelkaOdlehly = doplnek.delka.Pocet();
        modelOdlehly.doplnek.pocetSmernikOdlehly = doplnek.smernik.Pocet();
        modelOdlehly.doplnek.pocetPrevyseniOdlehly = doplnek.prevyseni.Pocet();
        modelOdlehly.doplnek.pocetProvazeniOdlehly = doplnek.provazeni.Pocet();

        // offsets of the blocks as they were tested
        int32_t o[7];
        // The offsets of all seven blocks are read before the first block is rebuilt.
        for (int b = 0; b < 7; ++b) o[b] = OffsetBloku(b);
        const Tvector& v = vektorOprav;
        const Tvector& q = vektorRedukovanychMereni;
        const real s0 = odchylkaJednotkovaAprior;
        const real k = kvantil;
        const Tprepinac& p = nastaveni.prepinac;
        Tmodel2& m = modelOdlehly;
        if (p.vylucovatDelka && !VyloucitOdlehleHlavni(delka, indexDelka, m.delka, v, q, o[0], s0, k)) return false;
        if (p.vylucovatSmer && !VyloucitOdlehleHlavni(smer, indexSmer, m.smer, v, q, o[1], s0, k)) return false;
        if (p.vylucovatZenit && !VyloucitOdlehleHlavni(zenit, indexZenit, m.zenit, v, q, o[2], s0, k)) return false;
        if (p.vylucovatDoplnekDelka && !VyloucitOdlehleDoplnek(doplnek.delka, m.doplnek.delka, v, q, o[3], s0, k))
            return false;
        if (p.vylucovatDoplnekSmernik &&
            !VyloucitOdlehleDoplnek(doplnek.smernik, m.doplnek.smernik, v, q, o[4], s0, k))
            return false;
        if (p.vylucovatDoplnekPrevyseni &&
            !VyloucitOdlehleDoplnek(doplnek.prevyseni, m.doplnek.prevyseni, v, q, o[5], s0, k))
            return false;
        if (p.vylucovatDoplnekProvazeni &&
            !VyloucitOdlehleProvazeni(doplnek.provazeni, m.doplnek.provazeni, v, q, o[6], s0, k))
            return false;

        // Rebuilds the model from the reduced lists. Its counts become the survivor counts used in
        // the subtraction below.
        if (!NacistBezOdlehlych()) return false;

        m.pocetDelkaOdlehly -= pocetDelka;
        m.pocetSmerOdlehly -= pocetSmer;
        m.pocetZenitOdlehly -= pocetZenit;
        m.doplnek.pocetDelkaOdlehly -= doplnek.delka.Pocet();
        m.doplnek.pocetSmernikOdlehly -= doplnek.smernik.Pocet();
        m.doplnek.pocetPrevyseniOdlehly -= doplnek.prevyseni.Pocet();
        m.doplnek.pocetProvazeniOdlehly -= doplnek.provazeni.Pocet();
        return true;
    } catch (const std::exception&) {
        // Any standard exception thrown while copying, testing or reloading ends the rejection
        // with false instead of propagating.
        return false;
    }
}
