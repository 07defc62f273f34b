// Local frames for the points the passes cannot reach from the given points.
#include "points/MistniSoustavy.h"

#include "observations/Mereni.h"
#include "points/PriblizneSouradnice.h"
#include "points/Souradnice.h"

#include <algorithm>
#include <cmath>

// Subtracts the local centroid, rotates the offset by the fitted angle and adds the network
// centroid; Z only shifts by posunZ, and every other field is copied from the local point. With
// cosUhel 0 and sinUhel 1, a local point 1 east of its centroid lands 1 north of XTez, YTez.
void TmistniSoustava::Prevest(const Tbod& mistni, Tbod& vysledek) const
{
    const real dx = mistni.X - xTezLocal, dy = mistni.Y - yTezLocal;
    vysledek = mistni;
    vysledek.X = XTez + cosUhel * dx - sinUhel * dy;
    vysledek.Y = YTez + sinUhel * dx + cosUhel * dy;
    vysledek.Z = mistni.Z + posunZ;
}

bool UrcitMistniSoustavu(const std::vector<const Tbod*>& mistni, const std::vector<const Tbod*>& umistene,
                         TmistniSoustava& s)
{
    // Pairs beyond the shorter vector are ignored.
    const std::size_t n = std::min(mistni.size(), umistene.size());
    if (n < 2) return false;
    real xl = 0, yl = 0, X = 0, Y = 0, dZ = 0;
    for (std::size_t i = 0; i < n; ++i) {
        xl += mistni[i]->X;
        yl += mistni[i]->Y;
        X += umistene[i]->X;
        Y += umistene[i]->Y;
        dZ += umistene[i]->Z - mistni[i]->Z;
    }
    xl /= n;
    yl /= n;
    X /= n;
    Y /= n;
    dZ /= n;
    // jm sums the dot products and cit the cross products of the centred local and placed vectors,
    // so the least-squares rotation has cosine jm / r and sine cit / r.
    real cit = 0, jm = 0, rozptyl = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const real dx = mistni[i]->X - xl, dy = mistni[i]->Y - yl;
        const real DX = umistene[i]->X - X, DY = umistene[i]->Y - Y;
        // Example: local (1,0), (-1,0) and placed (0,1), (0,-1) give jm 0, cit 2, r 2, so cos 0
        // and sin 1 is a quarter turn.
        jm += dx * DX + dy * DY;
        cit += dx * DY - dy * DX;
        rozptyl += dx * dx + dy * dy;
    }
    // common points on one vertical (within a millimetre) leave the rotation undetermined
    if (!(rozptyl > 1e-6L) || !std::isfinite(cit) || !std::isfinite(jm)) return false;
    const real r = std::hypot(cit, jm);
    // r is zero when, for instance, every placed point of the pairs coincides.
    if (!(r > 0)) return false;
    s.cosUhel = jm / r;
    s.sinUhel = cit / r;
    s.xTezLocal = xl;
    s.yTezLocal = yl;
    s.XTez = X;
    s.YTez = Y;
    s.posunZ = dZ;
    return std::isfinite(s.posunZ) && std::isfinite(s.XTez) && std::isfinite(s.YTez);
}

namespace {

// Horizontal misfits of the pairs after the fit.
std::vector<real> Odchylky(const std::vector<const Tbod*>& mistni, const std::vector<const Tbod*>& umistene,
                           const TmistniSoustava& s)
{
    std::vector<real> o(mistni.size());
    for (std::size_t i = 0; i < mistni.size(); ++i) {
        Tbod b;
        s.Prevest(*mistni[i], b);
        o[i] = std::hypot(b.X - umistene[i]->X, b.Y - umistene[i]->Y);
    }
    return o;
}

}  // namespace

bool UrcitMistniSoustavuRobustne(std::vector<const Tbod*> mistni, std::vector<const Tbod*> umistene,
                                 TmistniSoustava& s, std::vector<int>* vynechano)
{
    // pozice maps each remaining pair to its position in the caller's order, so vynechano reports
    // those positions after erasures.
    std::vector<int> pozice(std::min(mistni.size(), umistene.size()));
    for (std::size_t i = 0; i < pozice.size(); ++i) pozice[i] = static_cast<int>(i);
    mistni.resize(pozice.size());
    umistene.resize(pozice.size());
    // Only this first fit can make the call fail; a failed refit later keeps the last good fit.
    if (!UrcitMistniSoustavu(mistni, umistene, s)) return false;
    // A pair is left out only while four or more remain, so every fit keeps at least three.
    while (mistni.size() >= 4) {
        // the least squares spread a gross misfit over every pair, so the suspect (the pair
        // with the largest misfit) is judged against the fit of the others
        const std::vector<real> o = Odchylky(mistni, umistene, s);
        const auto k = static_cast<std::ptrdiff_t>(std::max_element(o.begin(), o.end()) - o.begin());
        if (!(o[k] > 0.05L)) break;
        std::vector<const Tbod*> m2 = mistni, u2 = umistene;
        m2.erase(m2.begin() + k);
        u2.erase(u2.begin() + k);
        TmistniSoustava bez;
        if (!UrcitMistniSoustavu(m2, u2, bez)) break;
        const std::vector<real> ostatni = Odchylky(m2, u2, bez);
        const real uvnitr = *std::max_element(ostatni.begin(), ostatni.end());
        const real vne = Odchylky({mistni[k]}, {umistene[k]}, bez).front();
        // Example: with the others misfitting by at most 0.01 and the suspect by 0.08, 0.08
        // exceeds both 0.05 and 0.05, so it is left out; with 0.02 the bound is 0.10 and the loop
        // stops.
        if (!(vne > 0.05L && vne > 5 * uvnitr)) break;
        if (vynechano) vynechano->push_back(pozice[k]);
        mistni = std::move(m2);
        umistene = std::move(u2);
        pozice.erase(pozice.begin() + k);
        s = bez;
    }
    return true;
}

namespace {

// One station setup: its number, its station index, and whether any of its records carries a
// distance.
struct Tsetup {
    int poradi = 0;
    int stanovisko = -1;
    bool sDelkou = false;
};

// Height of station `i` from the known points it is tied to by a zenith angle and a distance:
// the lower median of every such determination; false when there is none.
bool VyskaZeSousedu(int i, const Tmereni& mereni, const Tsouradnice& s, real& Z)
{
    const int n = static_cast<int>(s.bod.size());
    std::vector<real> vysky;
    for (const Tzaznam& z : mereni.zaznam) {
        if (!z.JePlny() || !z.MaDelku() || z.iStn < 0 || z.iCil < 0 || z.iStn >= n || z.iCil >= n) continue;
        // The distance distortion divides the height difference, so a zero one cannot be used.
        if (!(z.zkresleniDelky != 0)) continue;
        // Example: target Z 100, delka 10, cos(zenit) 0.1, distortion 1 give dz 1 and a station
        // height of 99.
        const real dz = z.delka * std::cos(z.zenit) / z.zkresleniDelky;
        real h = 0;
        if (z.iStn == i && s.bod[z.iCil].JePlny) h = s.bod[z.iCil].Z - dz;
        else if (z.iCil == i && s.bod[z.iStn].JePlny) h = s.bod[z.iStn].Z + dz;
        else continue;
        if (std::isfinite(h)) vysky.push_back(h);
    }
    if (vysky.empty()) return false;
    std::sort(vysky.begin(), vysky.end());
    // With four heights the lower median is the one at index 1.
    Z = vysky[(vysky.size() - 1) / 2];
    return true;
}

int PocetNeurcenych(const Tsouradnice& s)
{
    int k = 0;
    for (const Tbod& b : s.bod)
        if (!b.JePlny) ++k;
    return k;
}

}  // namespace

bool UrcitVMistnichSoustavach(Tsouradnice& souradnice, const Tmereni& mereni, const std::vector<std::string>& cislaBodu,
                              std::vector<std::string>* mistni)
{
    const int n = static_cast<int>(cislaBodu.size());
    // A list not matching the point numbers, or one with nothing left to place, is refused.
    if (static_cast<int>(souradnice.bod.size()) != n || PocetNeurcenych(souradnice) == 0) return false;

    // the setups in list order, with their stations and whether they measured a distance
    std::vector<Tsetup> setupy;
    {
        std::vector<int> pozice;
        for (const Tzaznam& z : mereni.zaznam) {
            if (!z.JePlny() || z.iStn < 0 || z.iStn >= n || z.iCil < 0 || z.iCil >= n || z.poradi <= 0) continue;
            // pozice is indexed by setup number and holds the setup's slot in setupy; the first
            // valid record of a setup fixes its station.
            if (z.poradi >= static_cast<int>(pozice.size())) pozice.resize(z.poradi + 1, -1);
            int& k = pozice[z.poradi];
            if (k < 0) {
                k = static_cast<int>(setupy.size());
                setupy.push_back({z.poradi, z.iStn, false});
            }
            if (z.MaDelku()) setupy[k].sDelkou = true;
        }
    }

    // umisteno follows every placement made in this call as well as the points given.
    std::vector<bool> umisteno(n);
    for (int i = 0; i < n; ++i) umisteno[i] = souradnice.bod[i].JePlny;
    bool vysledek = false;
    auto Prijmout = [&](int j, const Tbod& b) {
        souradnice.bod[j] = b;
        souradnice.bod[j].cislo = cislaBodu[j];
        souradnice.bod[j].JePlny = true;
        umisteno[j] = true;
        vysledek = true;
        if (mistni) mistni->push_back(cislaBodu[j]);
    };

    bool pokrok = true;
    while (pokrok) {
        pokrok = false;
        // points of a frame that could not be tied in this round: a frame started from any of
        // them would reach the same points
        std::vector<bool> pokryto(n, false);
        for (const Tsetup& setup : setupy) {
            const int i = setup.stanovisko;
            // Frames start only at unplaced stations whose setup measured a distance, and not at a
            // point an untied frame already reached this round.
            if (!setup.sDelkou || umisteno[i] || pokryto[i]) continue;

            Tbod start;
            VyprazdnitBod(start);
            start.cislo = cislaBodu[i];
            start.X = start.Y = start.Z = 0;
            // When no neighbour gives a height, Z stays 0 because VyskaZeSousedu only writes Z on
            // success.
            VyskaZeSousedu(i, mereni, souradnice, start.Z);
            start.JePlny = true;
            Tsouradnice ramec;
            ramec.PridejBod(start);
            // The passes take this setup's orientation as 0, so bearings in the frame are its
            // directions.
            PriblizneSouradnicePruchody(ramec, mereni, cislaBodu, setup.poradi);
            // A result without one record per point number cannot be matched by index and is
            // skipped.
            if (static_cast<int>(ramec.bod.size()) != n) continue;

            std::vector<const Tbod*> vRamci, vSiti;
            bool nove = false;
            for (int j = 0; j < n; ++j) {
                if (!ramec.bod[j].JePlny) continue;
                // Every reached point is marked, even when the frame then fails to tie.
                pokryto[j] = true;
                if (umisteno[j]) {
                    vRamci.push_back(&ramec.bod[j]);
                    vSiti.push_back(&souradnice.bod[j]);
                } else {
                    nove = true;
                }
            }
            TmistniSoustava soustava;
            // A frame that reaches no unplaced point, or cannot be fitted, places nothing.
            if (!nove || !UrcitMistniSoustavuRobustne(vRamci, vSiti, soustava)) continue;
            const int predtim = PocetNeurcenych(souradnice);

            for (int j = 0; j < n; ++j) {
                if (!ramec.bod[j].JePlny || umisteno[j]) continue;
                Tbod b;
                soustava.Prevest(ramec.bod[j], b);
                // Points with a non-finite coordinate after the transform stay unplaced.
                if (std::isfinite(b.X) && std::isfinite(b.Y) && std::isfinite(b.Z)) Prijmout(j, b);
            }
            // the passes again from everything placed so far: points the frame did not reach
            // may follow from its points together with the others
            Tsouradnice znovu;
            for (const Tbod& b : souradnice.bod)
                if (b.JePlny) znovu.PridejBod(b);
            // Setup number 0 seeds no orientation, so these passes start only from placed points.
            PriblizneSouradnicePruchody(znovu, mereni, cislaBodu, 0);
            if (static_cast<int>(znovu.bod.size()) == n)
                for (int j = 0; j < n; ++j)
                    if (!umisteno[j] && znovu.bod[j].JePlny) Prijmout(j, znovu.bod[j]);
            const int potom = PocetNeurcenych(souradnice);
            // Without a change the next setup is tried; otherwise the round restarts with fresh
            // pokryto, and ends the loop once no point is left unplaced. When the setups run out
            // without a break, pokrok stays false and the loop ends.
            if (potom == predtim) continue;
            pokrok = potom > 0;
            break;
        }
    }
    return vysledek;
}
