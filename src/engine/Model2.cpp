/*
 * Tmodel2 runs an iterative least-squares adjustment of 3D points from directions, zenith angles,
 * distances and supplementary observations. Nacist loads the points and observations, derives
 * weights and counts, and sizes the work vectors; after outliers are removed, KopirujCastOdlehle
 * followed by NacistBezOdlehlych rebuilds the same state. Each iteration calls Naplnit to
 * linearise the observations at the current coordinates into a sparse design matrix and normal
 * equations, with datum condition rows added when the fixed points do not define the datum.
 * Vyrovnat then solves these by LDLT, LU or SVD and updates the coordinates. VyrovnatOpakovane
 * chains one assembly with one solution and decides whether another iteration is needed.
 */
#include "engine/Model2.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "checks/DoplnkoveMereni.h"
#include "engine/Kvantil.h"
#include "engine/Rovnice.h"
#include "engine/Vahy.h"
#include "engine/Vlakna.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"

// Resets every derived quantity to empty containers or the -1 sentinel, so a failed load leaves no
// half-filled model.
void Tmodel2::Clear()
{
    // The flag recording that outlier elimination has already run is kept across the reset, so
    // Clear can be called inside that workflow without losing it.
    const bool probehlo = probehloVycovaniOdlehlych;
    smer.Clear();
    zenit.Clear();
    delka.Clear();
    posun.Clear();
    indexSmer.clear();
    indexZenit.clear();
    indexDelka.clear();
    doplnek.Clear();
    souradnice.Clear();
    odchylkaJednotkovaAprior = odchylkaJednotkovaAposterior = -1;
    SparseVyprazdnit(maticePlanuSparse);
    maticeATPA.clear();
    vektorATPL.clear();
    indexVlakna.clear();
    indexVlakna2.clear();
    indexLU.clear();
    vektorUloziste.clear();
    maticeUloziste1.clear();
    maticeUloziste2.clear();
    vektorOprav.clear();
    diagonalaVah.clear();
    vektorRobustnichZmen.clear();
    vektorRedukovanychMereni.clear();
    vektorPrirustku.clear();
    kvantil = -1;
    typOdhadu = maxPocetIteraci = pocetIteraci = -1;
    maxZmenaVahy = maxPrirustek = zmenaVahy = prirustek = -1;
    kovariancniMaticeStr.clear();
    kovariancniMaticeMereniStr.clear();
    pocetSmer = pocetZenit = pocetDelka = -1;
    pocetSmerOdlehly = pocetZenitOdlehly = pocetDelkaOdlehly = -1;
    pocetMereni = pocetSouradnic = pocetSouradnicUrcovanych = pocetSouradnicFixnich = -1;
    pocetPosunu = pocetNeznamych = pocetNadbytecnych = pocetPodminek = -1;
    pocetVlakno = pocetVlaknoHotovo = -1;
    jeVlaknoHotovo = jeFix = jeMerenaDelka = false;
    typFixace = -1;
    probehloVycovaniOdlehlych = probehlo;
    casy = Tcasy();
}

// ------------------------------------------------------------------------------- loading

bool Tmodel2::Nacist(const Tmereni& mereni, const Tsouradnice& souradniceProblizne, const Tnastaveni& nastaveni,
                     const TdoplnkoveMereni& doplnekVstup, const Tvahy& vahy, const Tsouradnice& souradniceFixni)
{
    try {
        Clear();
        int pocetFixnich = 0;
        // Approximate points are added first and fixed points after them. Later code relies on
        // this: the first pocetSouradnicUrcovanych/3 points are the determined ones, and their
        // coordinates map to unknowns 3*i..3*i+2.
        for (const Tbod& b : souradniceProblizne.bod) {
            if (!b.JePlny) continue;
            Tbod kopie = b;
            kopie.JeFixni = false;
            souradnice.PridejBod(kopie);
        }
        // Each fixed point takes three coordinates, so pocetFixnich is tripled when it is passed
        // to PocetVse.
        for (const Tbod& b : souradniceFixni.bod) {
            if (!b.JePlny) continue;
            Tbod kopie = b;
            kopie.JeFixni = true;
            souradnice.PridejBod(kopie);
            ++pocetFixnich;
        }
        odchylkaJednotkovaAprior = nastaveni.vyrovnani.odchylkaJednotkovaApriorni;
        // Loading fails as a whole if any observation names a point that is not in either
        // coordinate list, or if any weight cannot be derived.
        if (!NaplnitMereniVahy(mereni, vahy)) {
            Clear();
            return false;
        }
        doplnek.Nacist(doplnekVstup, souradnice, nastaveni, odchylkaJednotkovaAprior);
        PocetVse(3 * pocetFixnich);
        // A model with no unknowns or with negative redundancy (more unknowns than observations
        // plus conditions) is rejected.
        if (pocetNeznamych < 1 || pocetNadbytecnych < 0) {
            Clear();
            return false;
        }
        jeFix = pocetPodminek == 0;
        kvantil = KvantilOdlehlosti(nastaveni.vyrovnani.rozikoOdlehlost);
        typOdhadu = nastaveni.vyrovnani.typOdhadu;
        maxPocetIteraci = nastaveni.vyrovnani.maxPocetIteraci;
        maxZmenaVahy = nastaveni.vyrovnani.maxZmenaVahy;
        maxPrirustek = nastaveni.vyrovnani.maxPrirustek;
        NuloveMatice();
        // Robust change factors start at 1, so the first iteration uses the a-priori weights
        // unchanged.
        std::fill(vektorRobustnichZmen.begin(), vektorRobustnichZmen.end(), real(1));
        NaplnitDiagonaluVah();
        // vektorUloziste is the weight vector that Naplnit passes to assembly. NuloveMatice sized
        // it to at least pocetMereni, so the m weights fit.
        std::copy(diagonalaVah.begin(), diagonalaVah.end(), vektorUloziste.begin());
        pocetVlakno = nastaveni.pocetVlaknaVse;
        // indexVlakna splits the work of VlaknaNaplnitATPA_ATPL and RozkladLDLT among the threads,
        // and indexVlakna2 splits the SVD product.
        RozdelitTrojuhelnik(indexVlakna, pocetNeznamych, pocetVlakno);
        RozdelitRovnomerne(indexVlakna2, pocetNeznamych, pocetVlakno);
        return true;
    } catch (const std::exception&) {
        Clear();
        return false;
    }
}

// Groups the records by station. The index vectors start at 0 and receive the running count after
// each group, so group g occupies [index[g-1], index[g]). For example, stations with 3 and 2
// directions give indexSmer {0, 3, 5}.
bool Tmodel2::NaplnitMereniVahy(const Tmereni& mereni, const Tvahy& vahy)
{
    smer.Clear();
    zenit.Clear();
    delka.Clear();
    indexSmer.assign(1, 0);
    indexZenit.assign(1, 0);
    indexDelka.assign(1, 0);
    // at most one record of each kind per observation: the storage is taken once
    smer.zaznam.reserve(mereni.zaznam.size());
    zenit.zaznam.reserve(mereni.zaznam.size());
    delka.zaznam.reserve(mereni.zaznam.size());
    const TindexBodu indexBodu(souradnice);
    const real s0 = odchylkaJednotkovaAprior;
    // stanovisko numbers every station from 1 and is handed to ZaznamNaSmer as its group number.
    int stanovisko = 0, skupinaZenit = 0, skupinaDelka = 0;
    const int n = mereni.Pocet();
    int i = 0;
    while (i < n) {
        const Tzaznam& prvni = mereni.zaznam[i];
        if (!prvni.JePlny()) {
            ++i;
            continue;
        }
        // one station: a consecutive run of full records with the same occupation number
        const int poradiStanoviska = prvni.poradi;
        ++stanovisko;
        const int zenitPred = zenit.Pocet(), delkaPred = delka.Pocet();
        // Zenith and distance group numbers are only tentative. They are committed only if the
        // station actually produced such records, so group numbers have no gaps. For example,
        // zeniths at stations 1 and 3 but none at station 2 give groups 1 and 2.
        const int gZ = skupinaZenit + 1, gD = skupinaDelka + 1;
        // Empty records inside a run are skipped without splitting it. The break leaves i at the
        // first record of the next station, which the outer loop then starts from.
        for (; i < n; ++i) {
            const Tzaznam& z = mereni.zaznam[i];
            if (!z.JePlny()) continue;
            if (z.poradi != poradiStanoviska) break;
            const int iS = indexBodu.Poradi(z.cislo_stn), iC = indexBodu.Poradi(z.cislo_cil);
            if (iS < 0 || iC < 0) return false;
            TmerenaVelicina v;
            ZaznamNaSmer(v, z, stanovisko);
            v.posun = 0;
            v.iStn = iS;
            v.iCil = iC;
            // VahaMereni derives the weight from s0 and the record's deviation, with the kind's
            // default deviation available to it. A non-positive or NaN deviation, which fails the
            // > 0 test, is then replaced by that default.
            if (!VahaMereni(s0, v.odchylka, vahy.smer.odchylka, v.vaha)) return false;
            if (!(v.odchylka > 0)) v.odchylka = vahy.smer.odchylka;
            smer.PridejZaznam(v);
            // A direction is kept even between two fixed points, but its zenith angle and distance
            // are not, since neither would constrain any coordinate.
            if (souradnice.bod[iS].JeFixni && souradnice.bod[iC].JeFixni) continue;
            TmerenaVelicina w;
            ZaznamNaZenit(w, z, gZ);
            w.iStn = iS;
            w.iCil = iC;
            if (!VahaMereni(s0, w.odchylka, vahy.zenit.odchylka, w.vaha)) return false;
            if (!(w.odchylka > 0)) w.odchylka = vahy.zenit.odchylka;
            zenit.PridejZaznam(w);
            // A distance record is created only for a positive measured length.
            if (z.delka > 0) {
                TmerenaVelicina d;
                ZaznamNaDelku(d, z, gD);
                d.iStn = iS;
                d.iCil = iC;
                if (!VahaMereni(s0, d.odchylka, vahy.delka.odchylka, d.vaha)) return false;
                if (!(d.odchylka > 0)) d.odchylka = vahy.delka.odchylka;
                delka.PridejZaznam(d);
            }
        }
        // Every station appends to indexSmer, even when it adds no zenith or distance group.
        indexSmer.push_back(smer.Pocet());
        if (zenit.Pocet() > zenitPred) {
            indexZenit.push_back(zenit.Pocet());
            skupinaZenit = gZ;
        }
        if (delka.Pocet() > delkaPred) {
            indexDelka.push_back(delka.Pocet());
            skupinaDelka = gD;
        }
    }
    return true;
}

// Counts observations and unknowns. For example, 4 points with 2 fixed give 12 coordinates, 6 of
// them determined. With 2 station orientations u = 8, and 10 observations with no conditions leave
// a redundancy of 2.
void Tmodel2::PocetVse(int32_t pocetFixnichSouradnic)
{
    pocetSmer = smer.Pocet();
    pocetZenit = zenit.Pocet();
    pocetDelka = delka.Pocet();
    doplnek.PocetVse();
    // doplnek.pocet may still be the -1 sentinel, so it is clamped to 0.
    pocetMereni = pocetSmer + pocetZenit + pocetDelka + std::max(doplnek.pocet, 0);
    pocetSouradnic = 3 * static_cast<int32_t>(souradnice.bod.size());
    pocetSouradnicFixnich = pocetFixnichSouradnic;
    pocetSouradnicUrcovanych = pocetSouradnic - pocetSouradnicFixnich;
    pocetPosunu = 0;
    // The number of orientation unknowns is the largest group number found among the directions.
    for (const TmerenaVelicina& v : smer.zaznam) pocetPosunu = std::max(pocetPosunu, v.poradi);
    pocetNeznamych = pocetPosunu + pocetSouradnicUrcovanych;
    // Must run before the redundancy is computed, because it sets pocetPodminek.
    UrcitTypFixace();
    pocetNadbytecnych = pocetMereni + pocetPodminek - pocetNeznamych;
}

// Selects the datum from the number of fixed coordinates f and from whether an azimuth or any
// length was measured. Two or more fixed points give type 0 with no conditions. One fixed point
// gives type 2 with an azimuth, otherwise type 4 with a rotation condition. No fixed point gives
// type 6 (translation) or 8 (translation and rotation). For example, f = 3 with no azimuth and no
// lengths gives type 5 with 2 conditions.
void Tmodel2::UrcitTypFixace()
{
    const int32_t f = pocetSouradnicFixnich;
    const bool b = doplnek.pocetSmernik > 0;
    // Lengths count from distances, supplementary distances or height differences, each clamped
    // against the -1 sentinel.
    const int32_t a = pocetDelka + std::max(doplnek.pocetDelka, 0) + std::max(doplnek.pocetPrevyseni, 0);
    jeMerenaDelka = a > 0;
    if (f >= 6) {
        typFixace = 0;
        pocetPodminek = 0;
    } else if (f >= 3) {
        typFixace = b ? 2 : 4;
        pocetPodminek = b ? 0 : 1;
    } else {
        typFixace = b ? 6 : 8;
        pocetPodminek = b ? 3 : 4;
    }
    if (!jeMerenaDelka) {
        ++typFixace;
        // Two fixed points already fix the scale; a scale condition on top of them would
        // pull the network away from its fixed points.
        if (f < 6) ++pocetPodminek;
    }
    jeFix = pocetPodminek == 0;
}

void Tmodel2::NuloveMatice()
{
    // Observation vectors have length m. Normal-equation vectors have length n = u + c, because
    // the conditions border the normal matrix.
    const int32_t m = std::max(pocetMereni, 0);
    const int32_t n = std::max(pocetNeznamych + pocetPodminek, 0);
    NulovyVektor(vektorRedukovanychMereni, m);
    NulovyVektor(diagonalaVah, m);
    NulovyVektor(vektorRobustnichZmen, m);
    NulovyVektor(vektorOprav, m);
    NulovyVektor(vektorATPL, n);
    NulovyVektor(vektorPrirustku, n);
    NulovyVektor(vektorUloziste, std::max(m, n));
    // the only place where the path is chosen
    jeRidka = volbaCesty == Tcesta::ridka || (volbaCesty == Tcesta::automaticky && JeRidkaCesta(n));
    ridkaNormalni = TridkaSymetricka();
    ridkyRozklad.reset();
    ridkyFaktorApriorni = false;
    ridkyFaktorPredpodminka = false;
    ridkyVahyFaktoru.clear();
    // The sparse path releases the dense matrix's memory. The dense path allocates an n by n zero
    // matrix.
    if (jeRidka)
        Tmatrix().swap(maticeATPA);
    else
        NulovaMatice(maticeATPA, n, n);
}

// Weights are laid out in the same block order as OffsetBloku: distances, directions, zeniths,
// supplementary distances, azimuths, height differences, then all tie X equations followed by all
// tie Y equations. Writes stop at the vector's size.
void Tmodel2::NaplnitDiagonaluVah()
{
    NulovyVektor(diagonalaVah, std::max(pocetMereni, 0));
    int32_t e = 0;
    auto blok = [&](const TvektorMereni& v) {
        for (const TmerenaVelicina& z : v.zaznam)
            if (e < static_cast<int32_t>(diagonalaVah.size())) diagonalaVah[e++] = z.vaha;
    };
    blok(delka);
    blok(smer);
    blok(zenit);
    blok(doplnek.delka);
    blok(doplnek.smernik);
    blok(doplnek.prevyseni);
    blok(doplnek.provazeni);  // X equations
    blok(doplnek.provazeni);  // Y equations
}

// Returns the position of block blok in the observation vector as the sum of the earlier block
// sizes. For example, 5 distances, 8 directions and 6 zeniths give OffsetBloku(2) = 13. Negative
// sentinels count as 0.
int32_t Tmodel2::OffsetBloku(int blok) const
{
    const int32_t velikosti[7] = {pocetDelka,
                                  pocetSmer,
                                  pocetZenit,
                                  doplnek.delka.Pocet(),
                                  doplnek.smernik.Pocet(),
                                  doplnek.prevyseni.Pocet(),
                                  2 * doplnek.provazeni.Pocet()};
    int32_t o = 0;
    for (int b = 0; b < blok && b < 7; ++b) o += std::max(velikosti[b], 0);
    return o;
}

// Rebuilds counts, matrices and weights after the observations have been replaced, keeping the
// coordinates, the fixed-coordinate count and the settings from the earlier load.
bool Tmodel2::NacistBezOdlehlych()
{
    PocetVse(pocetSouradnicFixnich);
    if (pocetNeznamych <= 0 || pocetNadbytecnych < 0) {
        Clear();
        return false;
    }
    jeFix = pocetPodminek == 0;
    NuloveMatice();
    std::fill(vektorRobustnichZmen.begin(), vektorRobustnichZmen.end(), real(1));
    NaplnitDiagonaluVah();
    std::copy(diagonalaVah.begin(), diagonalaVah.end(), vektorUloziste.begin());
    // A thread count below 1 is raised to 1 so that the partitions are never empty.
    if (pocetVlakno < 1) pocetVlakno = 1;
    RozdelitTrojuhelnik(indexVlakna, pocetNeznamych, pocetVlakno);
    RozdelitRovnomerne(indexVlakna2, pocetNeznamych, pocetVlakno);
    return true;
}

// Copies the observations, their groups, counts, datum and iteration settings, but not the
// coordinates, the matrices or the quantile.
void Tmodel2::KopirujCastOdlehle(const Tmodel2& m)
{
    if (&m == this) return;
    smer.Kopiruj(m.smer);
    zenit.Kopiruj(m.zenit);
    delka.Kopiruj(m.delka);
    indexSmer = m.indexSmer;
    indexZenit = m.indexZenit;
    indexDelka = m.indexDelka;
    doplnek.Kopiruj(m.doplnek);
    typOdhadu = m.typOdhadu;
    maxPocetIteraci = m.maxPocetIteraci;
    maxZmenaVahy = m.maxZmenaVahy;
    maxPrirustek = m.maxPrirustek;
    pocetIteraci = m.pocetIteraci;
    zmenaVahy = m.zmenaVahy;
    prirustek = m.prirustek;
    pocetSmer = m.pocetSmer;
    pocetZenit = m.pocetZenit;
    pocetDelka = m.pocetDelka;
    pocetMereni = m.pocetMereni;
    pocetPosunu = m.pocetPosunu;
    pocetNeznamych = m.pocetNeznamych;
    pocetNadbytecnych = m.pocetNadbytecnych;
    pocetPodminek = m.pocetPodminek;
    jeFix = m.jeFix;
    jeMerenaDelka = m.jeMerenaDelka;
    typFixace = m.typFixace;
    probehloVycovaniOdlehlych = m.probehloVycovaniOdlehlych;
}

// ------------------------------------------------------------------------------- assembly

bool Tmodel2::Naplnit()
{
    // The stopwatch object times the whole assembly, whichever return path is taken.
    TstopkyModelu stopky(casy.sestaveni, casy.cpuSestaveni);
    ++casy.sestaveno;
    try {
        const int32_t u = pocetNeznamych;
        const int32_t n = u + pocetPodminek;
        // The sizes come from NuloveMatice. A mismatch means it was not run for the current
        // counts.
        if (u < 1 || static_cast<int32_t>(vektorATPL.size()) < n) return false;
        if (!jeRidka && static_cast<int32_t>(maticeATPA.size()) < n) return false;
        Tsparse& A = maticePlanuSparse;
        Tvector& l = vektorRedukovanychMereni;
        ridkyFaktorApriorni = false;
        // the rows are emptied but keep their storage: every iteration fills them alike
        SparsePocetRadku(A, u);
        // The design matrix has one sparse row per unknown.
        for (int32_t r = 0; r < u; ++r) {
            A.data[r].clear();
            A.index[r].clear();
        }
        NulovyVektor(l, pocetMereni);
        const Tsouradnice& s = souradnice;
        // Each block writes its observations starting at its OffsetBloku position, which keeps l
        // aligned with diagonalaVah.
        if (!NaplnitDelky(A, l, delka, OffsetBloku(0), s, indexDelka)) return false;
        if (!NaplnitSmery(A, l, smer, OffsetBloku(1), s, pocetSouradnicUrcovanych, indexSmer)) return false;
        if (!NaplnitZenity(A, l, zenit, OffsetBloku(2), s, indexZenit)) return false;
        if (!NaplnitDoplnekDelky(A, l, doplnek.delka, OffsetBloku(3), s)) return false;
        if (!NaplnitDoplnekSmerniky(A, l, doplnek.smernik, OffsetBloku(4), s)) return false;
        if (!NaplnitDoplnekPrevyseni(A, l, doplnek.prevyseni, OffsetBloku(5), s)) return false;
        if (!NaplnitDoplnekProvazeni(A, l, doplnek.provazeni, OffsetBloku(6), s)) return false;
        if (!KontrolaUplnosti(A, u)) return false;
        // The sparse path forms its normal equations from the same weights and returns at this
        // point, without dense condition rows.
        if (jeRidka) return NaplnitRidce(vektorUloziste, true);
        if (!VlaknaNaplnitATPA_ATPL(maticeATPA, vektorATPL, A, vektorUloziste, l, u, indexVlakna, obsluhaCekani))
            return false;
        // Conditions are written only after assembly, because they overwrite rows and columns
        // u..n-1.
        NaplnitPodminky();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Borders the normal matrix symmetrically with datum rows whose right-hand side is 0, evaluated at
// the current approximate coordinates. Rows come in the order rotation, three translations, scale.
// Checked for each type from 0 to 9, the number of rows written equals pocetPodminek as set by
// UrcitTypFixace.
void Tmodel2::NaplnitPodminky()
{
    const int32_t u = pocetNeznamych;
    const int32_t c = std::max(pocetPodminek, 0);
    const int32_t n = u + c;
    if (c == 0 || static_cast<int32_t>(maticeATPA.size()) < n) return;
    for (int32_t r = u; r < n; ++r) {
        std::fill(maticeATPA[r].begin(), maticeATPA[r].begin() + n, real(0));
        for (int32_t i = 0; i < u; ++i) maticeATPA[i][r] = 0;
        vektorATPL[r] = 0;
    }
    // Only coordinate unknowns, indices 0..3k-1, receive coefficients. Orientation unknowns keep
    // the zeros written above.
    const int32_t k = pocetSouradnicUrcovanych / 3;
    int32_t r = u;
    auto radek = [&](auto koeficient) {
        for (int32_t i = 0; i < k; ++i) {
            const Tbod& b = souradnice.bod[i];
            for (int osa = 0; osa < 3; ++osa) {
                const real a = koeficient(b, osa);
                maticeATPA[r][3 * i + osa] = a;
                maticeATPA[3 * i + osa][r] = a;
            }
        }
        ++r;
    };
    const int t = typFixace;
    const bool rotace = t == 4 || t == 5 || t == 8 || t == 9;
    const bool posun = t >= 6;
    const bool meritko = !jeMerenaDelka && t != 1;
    // Rotation about the vertical axis: the coefficients are (Y, -X, 0) for each point.
    if (rotace) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.Y : (osa == 1 ? -b.X : 0); });
    if (posun)
        for (int p = 0; p < 3; ++p) radek([p](const Tbod&, int osa) -> real { return osa == p ? 1 : 0; });
    // Scale: the coefficients are (X, Y, Z) for each point.
    if (meritko) radek([](const Tbod& b, int osa) -> real { return osa == 0 ? b.X : (osa == 1 ? b.Y : b.Z); });
}

// ------------------------------------------------------------------------------- solvers

bool Tmodel2::AktualizovatSouradnice()
{
    // Every increment is checked for finiteness before any point is changed, so a bad solution
    // leaves all coordinates untouched.
    const int32_t k = pocetSouradnicUrcovanych / 3;
    if (static_cast<int32_t>(vektorPrirustku.size()) < 3 * k) return false;
    real nejvetsi = 0;
    for (int32_t i = 0; i < 3 * k; ++i) {
        if (!std::isfinite(vektorPrirustku[i])) return false;
        nejvetsi = std::max(nejvetsi, std::fabs(vektorPrirustku[i]));
    }
    for (int32_t i = 0; i < k; ++i) {
        Tbod& b = souradnice.bod[i];
        // Increments are subtracted, which is the sign convention the solvers produce.
        b.X -= vektorPrirustku[3 * i];
        b.Y -= vektorPrirustku[3 * i + 1];
        b.Z -= vektorPrirustku[3 * i + 2];
    }
    // prirustek is the largest absolute increment. For example, increments (0.002, -0.010, 0.001)
    // give 0.010, which VyrovnatOpakovane compares with maxPrirustek.
    prirustek = nejvetsi;
    return true;
}

namespace {
// True only if v has at least n entries and the first n are all finite.
bool KonecnyVektor(const Tvector& v, int32_t n)
{
    if (static_cast<int32_t>(v.size()) < n) return false;
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}
}  // namespace

bool Tmodel2::VyrovnatLDLT(bool aktualizovat)
{
    try {
        const int32_t n = pocetNeznamych + pocetPodminek;
        // D goes to its own vector: the weights in vektorUloziste stay for the next attempt.
        Tvector d;
        // The factorisation runs in place in maticeATPA, with at least one thread.
        if (!RozkladLDLT(maticeATPA, d, n, std::max(pocetVlakno, 1), obsluhaCekani)) return false;
        if (!ResitLDLT(vektorPrirustku, maticeATPA, d, n, vektorATPL)) return false;
        if (!KonecnyVektor(vektorPrirustku, n)) return false;
        // Residuals come from the design matrix, the increments and the reduced observations. With
        // aktualizovat false the coordinates stay as they are.
        if (!VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse))
            return false;
        return !aktualizovat || AktualizovatSouradnice();
    } catch (const std::exception&) {
        return false;
    }
}

bool Tmodel2::VyrovnatLU(bool aktualizovat)
{
    try {
        const int32_t n = pocetNeznamych + pocetPodminek;
        // ResitLU solves in place in vektorATPL, so the right-hand side is consumed too, and the
        // result is copied into the increments.
        if (!RozkladLU(maticeATPA, n, indexLU)) return false;
        if (!ResitLU(maticeATPA, n, indexLU, vektorATPL)) return false;
        vektorPrirustku = vektorATPL;
        if (!KonecnyVektor(vektorPrirustku, n)) return false;
        if (!VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse))
            return false;
        return !aktualizovat || AktualizovatSouradnice();
    } catch (const std::exception&) {
        return false;
    }
}

bool Tmodel2::VyrovnatSVD(bool aktualizovat)
{
    bool ok = false;
    try {
        const int32_t n = pocetNeznamych + pocetPodminek;
        // The decomposition works on a copy cut to n by n, so maticeATPA is still intact for the
        // product that forms the solution.
        maticeUloziste1 = maticeATPA;
        for (auto& r : maticeUloziste1) r.resize(n);
        maticeUloziste1.resize(n);
        NulovaMatice(maticeUloziste2, n, n);
        Tvector w;
        ok = RozkladSVD(maticeUloziste1, w, maticeUloziste2) && PrahSVD(w, n);
        if (ok) {
            // The increments are zeroed before the product, which writes into them.
            std::fill(vektorPrirustku.begin(), vektorPrirustku.end(), real(0));
            ok = VlaknaSoucinSVD(maticeATPA, maticeUloziste2, maticeUloziste1, w, n, indexVlakna2, true,
                                 vektorPrirustku, vektorATPL, obsluhaCekani);
        }
        // Only the first pocetNeznamych increments are checked for finiteness here.
        ok = ok && KonecnyVektor(vektorPrirustku, pocetNeznamych) &&
             VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse);
        ok = ok && (!aktualizovat || AktualizovatSouradnice());
    } catch (const std::exception&) {
        ok = false;
    }
    // The work matrices are released whether or not the attempt succeeded.
    Tmatrix().swap(maticeUloziste1);
    Tmatrix().swap(maticeUloziste2);
    return ok;
}

bool Tmodel2::Vyrovnat()
{
    TstopkyModelu stopky(casy.reseni, casy.cpuReseni);
    ++casy.vyreseno;
    // The assembly weights stay untouched in vektorUloziste, so every attempt works on the
    // normal equations of the same weights; the factorisations destroy maticeATPA, which is
    // therefore assembled again before the next attempt.
    if (jeRidka) {
        if (VyrovnatRidce(true)) return true;
        // A zero or vanishing pivot of the sparse factor: LU and SVD of the dense matrix
        // where its size allows, otherwise the failure is reported.
        const int32_t n = pocetNeznamych + std::max(pocetPodminek, 0);
        // The dense fallback is tried only if HustaCestaVejde accepts size n.
        if (!HustaCestaVejde(n)) return false;
        // jeRidka is switched off temporarily so that Naplnit assembles the dense matrix.
        // Afterwards the flag is restored and the dense matrix released.
        jeRidka = false;
        NulovaMatice(maticeATPA, n, n);
        // Naplnit runs again before SVD because LU has overwritten both maticeATPA and vektorATPL.
        const bool ok = (Naplnit() && VyrovnatLU(true)) || (Naplnit() && VyrovnatSVD(true));
        Tmatrix().swap(maticeATPA);
        jeRidka = true;
        return ok;
    }
    // The first attempt uses the matrix assembled by the caller. Each later attempt reassembles
    // it.
    if (VyrovnatLDLT(true)) return true;
    if (Naplnit() && VyrovnatLU(true)) return true;
    if (Naplnit() && VyrovnatSVD(true)) return true;
    return false;
}

bool Tmodel2::VyrovnatOpakovane(bool& ZnovuVyrovnat)
{
    // A failed assembly or solution also stops further iterations.
    if (!Naplnit() || !Vyrovnat()) {
        ZnovuVyrovnat = false;
        return false;
    }
    const int32_t n = std::min<int32_t>(pocetNeznamych + pocetPodminek, pocetMereni);
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(diagonalaVah.size()); ++i) vektorUloziste[i] = diagonalaVah[i];
    ++pocetIteraci;
    // Iteration stops at the limit. Otherwise it repeats only while the largest increment exceeds
    // maxPrirustek; for example, 0.010 against 0.001 repeats.
    if (pocetIteraci >= maxPocetIteraci)
        ZnovuVyrovnat = false;
    else
        ZnovuVyrovnat = prirustek > maxPrirustek;
    return true;
}
