/*
 * Estimates by least squares the key that carries network coordinates into another system: shifts
 * in X, Y and Z and a rotation about Z, four unknowns. NacistIdentickeBody splits the pair list,
 * reduces the network points to their centroid and makes one weighted record per other-system
 * coordinate, and Nacist sizes the work vectors and seeds the rotation. Naplnit linearises about
 * the current key into a sparse design matrix and normal equations, which Vyrovnat solves (LDLT,
 * then LU, then SVD) before the increment updates the key. The iteration drivers repeat that
 * cycle, VylouceniOdlehlychHodnot tests and drops outlying coordinates, and Vyhodnoceni moves the
 * shifts back to unreduced coordinates and fills the deviations and residuals.
 */
#include "transform/TransformaceVyrovnani.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Kvantil.h"
#include "engine/VahoveFunkce.h"
#include "foundation/Funkce.h"
#include "foundation/Nastaveni.h"

namespace {

// The unknowns in design-matrix row order: 0 posunX, 1 posunY, 2 posunZ, 3 rotaceZ. Every normal
// matrix and increment below is sized by this count.
constexpr int32_t pocetNeznamychTransformace = 4;

// True only when v holds at least n elements and the first n are all finite. It is checked on each
// increment and reduced-observation vector before they reach the key.
bool KonecnyVektor(const Tvector& v, int32_t n)
{
    if (static_cast<int32_t>(v.size()) < n) return false;
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The three coordinate vectors in observation order.
struct Tbloky {
    TvektorSouradnice* v[3];
};

// A-priori deviation of one identical coordinate: the point's own when it has one, otherwise
// the transformation setting. A deviation of 0 is "not given" as everywhere else in the point
// lists; it would give an infinite weight.
real OdchylkaSouradnice(real vlastni, real zadana) { return vlastni > 0 ? vlastni : zadana; }

// The a-priori deviations of every record of a block, full or not, in record order, as the robust
// weighting takes them.
std::vector<real> OdchylkyBloku(const TvektorSouradnice& v)
{
    std::vector<real> o;
    o.reserve(v.zaznam.size());
    for (const TsouradnicovaVelicina& z : v.zaznam) o.push_back(z.odchylka);
    return o;
}

int PocetPlnych(const TvektorSouradnice& v) { return v.PocetPlnychZaznamu(); }

}  // namespace

// -1 marks every count and quantity as not yet computed. The design matrix and all work vectors
// are emptied so that a later Nacist sizes them afresh.
void TmodelTransformaceVyrovnani::Clear()
{
    identickeBody.Clear();
    identickeX.Clear();
    identickeY.Clear();
    identickeZ.Clear();
    transformacniKlic.Clear();
    odchylkaJednotkovaAprior = odchylkaJednotkovaAposterior = -1;
    pocetSouradnicIdentickych = pocetIdentickeX = pocetIdentickeY = pocetIdentickeZ = -1;
    pocetMereni = pocetNeznamych = pocetNadbytecnych = -1;
    pocetIdentickeXOdlehly = pocetIdentickeYOdlehly = pocetIdentickeZOdlehly = -1;
    pocetIteraci = maxPocetIteraci = typOdhadu = -1;
    zmenaVahy = prirustek = maxZmenaVahy = maxPrirustek = kvantil = -1;
    SparseVyprazdnit(maticePlanuSparse);
    maticeATPA.clear();
    vektorATPL.clear();
    indexLU.clear();
    vektorUloziste.clear();
    maticeUloziste1.clear();
    maticeUloziste2.clear();
    vektorOprav.clear();
    diagonalaVah.clear();
    vektorRobustnichZmen.clear();
    vektorRedukovanychMereni.clear();
    vektorPrirustku.clear();
}

// ------------------------------------------------------------------------------- loading

void TmodelTransformaceVyrovnani::NacistIdentickeBody(const Tsouradnice& souradniceIdenticke,
                                                      const Tnastaveni& nastaveni)
{
    identickeBody.Clear();
    identickeX.Clear();
    identickeY.Clear();
    identickeZ.Clear();
    // An odd trailing entry is dropped: with 5 points, dvojic = 2 and only the first four are
    // copied.
    const int dvojic = static_cast<int>(souradniceIdenticke.bod.size()) / 2;
    for (int i = 0; i < 2 * dvojic; ++i) identickeBody.PridejBod(souradniceIdenticke.bod[i]);
    real sx = 0, sy = 0;
    for (int i = 0; i < dvojic; ++i) {
        sx += identickeBody.bod[2 * i].X;
        sy += identickeBody.bod[2 * i].Y;
    }
    // Only the network points (even indices) are reduced. The centroid is kept in the key so that
    // Vyhodnoceni can turn the estimated shifts back into shifts for unreduced points.
    const real tx = dvojic > 0 ? sx / dvojic : 0;
    const real ty = dvojic > 0 ? sy / dvojic : 0;
    transformacniKlic.tezisteVstupX = tx;
    transformacniKlic.tezisteVstupY = ty;
    for (int i = 0; i < dvojic; ++i) {
        identickeBody.bod[2 * i].X -= tx;
        identickeBody.bod[2 * i].Y -= ty;
    }
    // Three coordinates per pair, counted before any is excluded.
    pocetSouradnicIdentickych = 3 * dvojic;
    const Tvyrovnani& t = nastaveni.transformace;
    const real s0 = t.odchylkaJednotkovaApriorni;
    for (int i = 0; i < dvojic; ++i) {
        const Tbod& vystup = identickeBody.bod[2 * i + 1];
        const real hodnoty[3] = {vystup.X, vystup.Y, vystup.Z};
        // Each axis takes the point's own deviation when it is positive, otherwise the
        // transformation setting named for that axis.
        const real odchylky[3] = {OdchylkaSouradnice(vystup.sig_X, t.odchylka_zadanaSmer),
                                  OdchylkaSouradnice(vystup.sig_Y, t.odchylka_zadanaZenit),
                                  OdchylkaSouradnice(vystup.sig_Z, t.odchylka_zadanaDelka)};
        TvektorSouradnice* vektory[3] = {&identickeX, &identickeY, &identickeZ};
        for (int k = 0; k < 3; ++k) {
            TsouradnicovaVelicina z;
            // typ 1, 2, 3 is X, Y, Z. poradi is the 1-based pair number that the display lists
            // match records by. iVstup and iVystup index the pair's two points in identickeBody
            // for Naplnit.
            z.typ = k + 1;
            z.poradi = i + 1;
            z.cislo = vystup.cislo;
            z.iVstup = 2 * i;
            z.iVystup = 2 * i + 1;
            z.jePlny = true;
            z.hodnota = hodnoty[k];
            z.odchylka = odchylky[k];
            // Weight (s0 / deviation)^2, e.g., s0 = 1 and a deviation of 0.002 give 250000.
            z.vaha = (s0 / z.odchylka) * (s0 / z.odchylka);
            vektory[k]->PridejZaznam(z);
        }
    }
}

// Only full records count. Four unknowns need at least four observations: two pairs give 6 and a
// redundancy of 2, while a single pair gives 3 and -1, which Nacist rejects.
void TmodelTransformaceVyrovnani::PocetVse()
{
    pocetIdentickeX = PocetPlnych(identickeX);
    pocetIdentickeY = PocetPlnych(identickeY);
    pocetIdentickeZ = PocetPlnych(identickeZ);
    pocetMereni = pocetIdentickeX + pocetIdentickeY + pocetIdentickeZ;
    pocetNeznamych = pocetNeznamychTransformace;
    pocetNadbytecnych = pocetMereni - pocetNeznamych;
}

void TmodelTransformaceVyrovnani::NuloveMatice()
{
    // A negative count (not computed) sizes the observation vectors as empty. vektorUloziste has
    // to hold the m weights and also serve as n-element storage.
    const int32_t m = std::max(pocetMereni, 0);
    const int32_t n = pocetNeznamychTransformace;
    NulovyVektor(vektorRedukovanychMereni, m);
    NulovyVektor(diagonalaVah, m);
    NulovyVektor(vektorRobustnichZmen, m);
    NulovyVektor(vektorOprav, m);
    NulovyVektor(vektorATPL, n);
    NulovyVektor(vektorPrirustku, n);
    NulovyVektor(vektorUloziste, std::max(m, n));
    NulovaMatice(maticeATPA, n, n);
}

namespace {
// Writes the weights of full records in X, Y, Z block order, the order in which Naplnit numbers
// the observations, and stops without error once the diagonal is full.
void NaplnitVahy(Tvector& diagonala, const TvektorSouradnice* bloky[3])
{
    int32_t e = 0;
    for (int k = 0; k < 3; ++k)
        for (const TsouradnicovaVelicina& z : bloky[k]->zaznam)
            if (z.jePlny && e < static_cast<int32_t>(diagonala.size())) diagonala[e++] = z.vaha;
}
}  // namespace

bool TmodelTransformaceVyrovnani::Nacist(const Tnastaveni& nastaveni)
{
    try {
        const Tvyrovnani& t = nastaveni.transformace;
        PocetVse();
        if (pocetNadbytecnych < 0) return false;
        NuloveMatice();
        odchylkaJednotkovaAprior = t.odchylkaJednotkovaApriorni;
        // Quantile of the outlier test for the given risk, used later by VylouceniOdlehlychHodnot.
        kvantil = KvantilOdlehlosti(t.rozikoOdlehlost);
        typOdhadu = t.typOdhadu;
        maxPocetIteraci = t.maxPocetIteraci;
        maxZmenaVahy = t.maxZmenaVahy;
        maxPrirustek = t.maxPrirustek;
        // Robust factors start at 1, so the first solve weighs with the a-priori weights alone.
        std::fill(vektorRobustnichZmen.begin(), vektorRobustnichZmen.end(), real(1));
        const TvektorSouradnice* bloky[3] = {&identickeX, &identickeY, &identickeZ};
        NaplnitVahy(diagonalaVah, bloky);
        // A zero, negative or infinite weight would leave the normal matrix unusable, so loading
        // fails.
        for (real p : diagonalaVah)
            if (!std::isfinite(p) || !(p > 0)) return false;
        // vektorUloziste holds the weights that the normal equations are actually built with. The
        // robust iteration overwrites these, while diagonalaVah keeps the a-priori ones.
        std::copy(diagonalaVah.begin(), diagonalaVah.end(), vektorUloziste.begin());
        TtransformacniKlic& k = transformacniKlic;
        k.jePlny = true;
        k.posunX = k.posunY = k.posunZ = 0;
        // Its result is ignored: without a usable pair of pairs, the iteration starts from
        // rotation 0.
        PocatecniRotace(k, identickeBody);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Re-counts and re-weighs after outliers are removed from the records. It keeps the settings, the
// quantile and the current key, so the next adjustment continues from that key.
bool TmodelTransformaceVyrovnani::NacistBezOdlehlych()
{
    PocetVse();
    if (pocetNadbytecnych < 0) return false;
    NuloveMatice();
    std::fill(vektorRobustnichZmen.begin(), vektorRobustnichZmen.end(), real(1));
    const TvektorSouradnice* bloky[3] = {&identickeX, &identickeY, &identickeZ};
    NaplnitVahy(diagonalaVah, bloky);
    std::copy(diagonalaVah.begin(), diagonalaVah.end(), vektorUloziste.begin());
    return true;
}

bool TmodelTransformaceVyrovnani::PocatecniRotace(TtransformacniKlic& klic, const Tsouradnice& body)
{
    std::vector<real> uhly;
    // For each two pairs j < k, the angle from the network vector j -> k to the other-system
    // vector j -> k is atan2(cross, dot). Reducing the network points to their centroid does not
    // change these differences.
    const int dvojic = static_cast<int>(body.bod.size()) / 2;
    for (int j = 0; j < dvojic; ++j)
        for (int k = j + 1; k < dvojic; ++k) {
            const Tbod& vj = body.bod[2 * j];
            const Tbod& vk = body.bod[2 * k];
            // Coincident network points give no direction.
            if (StejnaPolohaXY(vj, vk)) continue;
            const Tbod& wj = body.bod[2 * j + 1];
            const Tbod& wk = body.bod[2 * k + 1];
            const real ux = vk.X - vj.X, uy = vk.Y - vj.Y;
            const real wx = wk.X - wj.X, wy = wk.Y - wj.Y;
            const real uhel = std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
            if (!std::isfinite(uhel)) continue;
            uhly.push_back(NormalizovatUhel(uhel));
        }
    // No direction at all (fewer than two distinct network points) leaves rotation 0 and returns
    // false.
    if (uhly.empty()) {
        klic.rotaceZ = 0;
        return false;
    }
    std::sort(uhly.begin(), uhly.end());
    // The median resists a single bad pair. With an even count the lower middle is taken: four
    // angles give index (4 - 1) / 2 = 1, the second smallest.
    klic.rotaceZ = uhly[(uhly.size() - 1) / 2];
    return true;
}

// ------------------------------------------------------------------------------- assembly

bool TmodelTransformaceVyrovnani::Naplnit()
{
    try {
        const int32_t n = pocetNeznamychTransformace;
        // Fails when Nacist has not yet sized the matrices and weights.
        if (pocetMereni < 1 || static_cast<int32_t>(maticeATPA.size()) < n ||
            static_cast<int32_t>(vektorUloziste.size()) < pocetMereni)
            return false;
        Tsparse& A = maticePlanuSparse;
        Tvector& l = vektorRedukovanychMereni;
        SparseVyprazdnit(A);
        // A holds the transposed design matrix: row r lists the observations in which unknown r
        // appears. SparsePridat(A, r, e, value) therefore sets the coefficient of unknown r in
        // observation e.
        SparsePocetRadku(A, n);
        NulovyVektor(l, pocetMereni);
        const TtransformacniKlic& k = transformacniKlic;
        const real c = std::cos(k.rotaceZ), s = std::sin(k.rotaceZ);
        const int32_t body = static_cast<int32_t>(identickeBody.bod.size());
        // Resolves a record's pair indices into the reduced network point and the other-system
        // point. An index outside identickeBody makes the assembly fail.
        auto bodyZaznamu = [&](const TsouradnicovaVelicina& z, const Tbod*& vstup, const Tbod*& vystup) {
            if (z.iVstup < 0 || z.iVstup >= body || z.iVystup < 0 || z.iVystup >= body) return false;
            vstup = &identickeBody.bod[z.iVstup];
            vystup = &identickeBody.bod[z.iVystup];
            return true;
        };
        int32_t e = 0;
        for (const TsouradnicovaVelicina& z : identickeX.zaznam) {
            if (!z.jePlny) continue;
            const Tbod *a, *b;
            if (!bodyZaznamu(z, a, b)) return false;
            SparsePridat(A, 0, e, 1);
            // Derivative of X' = posunX + X cos w - Y sin w with respect to w. l is the computed
            // minus the observed value.
            SparsePridat(A, 3, e, -a->X * s - a->Y * c);
            l[e] = (k.posunX + a->X * c - a->Y * s) - b->X;
            ++e;
        }
        for (const TsouradnicovaVelicina& z : identickeY.zaznam) {
            if (!z.jePlny) continue;
            const Tbod *a, *b;
            if (!bodyZaznamu(z, a, b)) return false;
            SparsePridat(A, 1, e, 1);
            // Derivative of Y' = posunY + X sin w + Y cos w with respect to w.
            SparsePridat(A, 3, e, a->X * c - a->Y * s);
            l[e] = (k.posunY + a->X * s + a->Y * c) - b->Y;
            ++e;
        }
        for (const TsouradnicovaVelicina& z : identickeZ.zaznam) {
            if (!z.jePlny) continue;
            const Tbod *a, *b;
            if (!bodyZaznamu(z, a, b)) return false;
            // Z depends only on posunZ, since the rotation is about Z.
            SparsePridat(A, 2, e, 1);
            l[e] = (k.posunZ + a->Z) - b->Z;
            ++e;
        }
        // The count from PocetVse must equal the full records met here, because the weights in
        // vektorUloziste are laid out by it.
        if (e != pocetMereni) return false;
        // An unknown with no observation would leave a zero row and column in the normal matrix.
        // For example, pairs without Z records leave posunZ empty and the assembly fails.
        for (int32_t r = 0; r < n; ++r)
            if (A.index[r].empty()) return false;
        if (!KonecnyVektor(l, pocetMereni)) return false;
        // Normal matrix A^T P A and right side A^T P l over the four unknowns, with the weights
        // held in vektorUloziste.
        if (!SoucinATPA(maticeATPA, A, vektorUloziste, 0, n - 1, n)) return false;
        if (!SoucinATPL(vektorATPL, vektorUloziste, l, A, 0, n - 1)) return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ------------------------------------------------------------------------------- solvers

bool TmodelTransformaceVyrovnani::AktualizovatKlic()
{
    if (!KonecnyVektor(vektorPrirustku, pocetNeznamychTransformace)) return false;
    TtransformacniKlic& k = transformacniKlic;
    const Tvector& dx = vektorPrirustku;
    // Because l is computed minus observed, the key moves by minus the solution. prirustek keeps
    // only the size of the rotation step, which the plain iteration compares to maxPrirustek.
    k.posunX -= dx[0];
    k.posunY -= dx[1];
    k.posunZ -= dx[2];
    k.rotaceZ = NormalizovatUhel(k.rotaceZ - dx[3]);
    prirustek = std::fabs(dx[3]);
    return true;
}

// Factorises maticeATPA in place, solves for the increment and derives the residuals v from it.
// Any failing step returns false before the key is touched.
bool TmodelTransformaceVyrovnani::VyrovnatLDLT(bool aktualizovat)
{
    try {
        const int32_t n = pocetNeznamychTransformace;
        Tvector d;
        if (!RozkladLDLT(maticeATPA, d, n)) return false;
        if (!ResitLDLT(vektorPrirustku, maticeATPA, d, n, vektorATPL)) return false;
        if (!KonecnyVektor(vektorPrirustku, n)) return false;
        if (!VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse))
            return false;
        return !aktualizovat || AktualizovatKlic();
    } catch (const std::exception&) {
        return false;
    }
}

bool TmodelTransformaceVyrovnani::VyrovnatLU(bool aktualizovat)
{
    try {
        const int32_t n = pocetNeznamychTransformace;
        if (!RozkladLU(maticeATPA, n, indexLU)) return false;
        // ResitLU works on its right side in place, so a copy keeps vektorATPL.
        Tvector b = vektorATPL;
        if (!ResitLU(maticeATPA, n, indexLU, b)) return false;
        vektorPrirustku.assign(b.begin(), b.begin() + n);
        if (!KonecnyVektor(vektorPrirustku, n)) return false;
        if (!VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse))
            return false;
        return !aktualizovat || AktualizovatKlic();
    } catch (const std::exception&) {
        return false;
    }
}

bool TmodelTransformaceVyrovnani::VyrovnatSVD(bool aktualizovat)
{
    bool ok = false;
    try {
        const int32_t n = pocetNeznamychTransformace;
        // The SVD overwrites its input, so it works on an n x n copy. After PrahSVD has processed
        // the singular values, C is built from the factors and the increment is C A^T P l.
        maticeUloziste1 = maticeATPA;
        for (auto& r : maticeUloziste1) r.resize(n);
        maticeUloziste1.resize(n);
        Tvector w;
        Tmatrix C;
        NulovaMatice(C, n, n);
        ok = RozkladSVD(maticeUloziste1, w, maticeUloziste2) && PrahSVD(w, n) &&
             SoucinSVD(C, maticeUloziste2, maticeUloziste1, n, 0, n - 1, w) &&
             SoucinMaticeVektor(vektorPrirustku, vektorATPL, C, n, 0, n - 1);
        ok = ok && KonecnyVektor(vektorPrirustku, n) &&
             VypocetOprav(vektorOprav, vektorPrirustku, vektorRedukovanychMereni, pocetMereni, maticePlanuSparse);
        ok = ok && (!aktualizovat || AktualizovatKlic());
    } catch (const std::exception&) {
        ok = false;
    }
    // Both workspaces are released whatever the outcome.
    Tmatrix().swap(maticeUloziste1);
    Tmatrix().swap(maticeUloziste2);
    return ok;
}

bool TmodelTransformaceVyrovnani::Vyrovnat()
{
    // The weights stay in vektorUloziste, so every attempt solves the normal equations of the
    // same weights; a factorisation destroys maticeATPA, which is assembled again first.
    if (VyrovnatLDLT(true)) return true;
    if (Naplnit() && VyrovnatLU(true)) return true;
    if (Naplnit() && VyrovnatSVD(true)) return true;
    return false;
}

bool TmodelTransformaceVyrovnani::VyrovnatOpakovane(bool& ZnovuVyrovnat)
{
    // One step of the plain iteration: assemble about the current key, solve, and update the key.
    if (!Naplnit() || !Vyrovnat()) {
        ZnovuVyrovnat = false;
        return false;
    }
    // the plain iterations always weigh with the a-priori weights
    const int32_t m = std::min<int32_t>(pocetMereni, static_cast<int32_t>(diagonalaVah.size()));
    for (int32_t i = 0; i < m; ++i) vektorUloziste[i] = diagonalaVah[i];
    ++pocetIteraci;
    // Another step is wanted only while pocetIteraci is below maxPocetIteraci and the last
    // rotation step still exceeds maxPrirustek.
    ZnovuVyrovnat = pocetIteraci < maxPocetIteraci && prirustek > maxPrirustek;
    return true;
}

bool TmodelTransformaceVyrovnani::VyrovnatRobustne(bool& ZnovuVyrovnat)
{
    try {
        if (!Naplnit() || !Vyrovnat()) {
            ZnovuVyrovnat = false;
            return false;
        }
        zmenaVahy = 0;
        const TvektorSouradnice* bloky[3] = {&identickeX, &identickeY, &identickeZ};
        // prvni is the offset of a block's first observation in v. It advances by the block's
        // record count, which matches the X, Y, Z numbering of Naplnit while every record is full.
        int prvni = 0;
        for (const TvektorSouradnice* b : bloky) {
            const int pocet = static_cast<int>(b->zaznam.size());
            // Recomputes the working weights in vektorUloziste from this block's residuals and
            // a-priori deviations, and updates zmenaVahy.
            if (pocet > 0 && !RobustniVahyBloku(typOdhadu, vektorOprav, prvni, OdchylkyBloku(*b), diagonalaVah,
                                                vektorRobustnichZmen, vektorUloziste, zmenaVahy)) {
                ZnovuVyrovnat = false;
                return false;
            }
            prvni += pocet;
        }
    } catch (const std::exception&) {
        ZnovuVyrovnat = false;
        return false;
    }
    ++pocetIteraci;
    // Stops on the iteration limit or once the weight change no longer exceeds maxZmenaVahy.
    ZnovuVyrovnat = pocetIteraci < maxPocetIteraci && zmenaVahy > maxZmenaVahy;
    return true;
}

// ------------------------------------------------------------------------------- covariance

bool TmodelTransformaceVyrovnani::NormalniMaticeApriorni()
{
    // Rebuilds the normal matrix with the a-priori weights diagonalaVah, not the robust ones, from
    // the design matrix of the last assembly.
    const int32_t n = pocetNeznamychTransformace;
    // A design matrix with fewer than four rows was never assembled.
    if (static_cast<int32_t>(maticePlanuSparse.data.size()) < n) return false;
    NulovaMatice(maticeATPA, n, n);
    return SoucinATPA(maticeATPA, maticePlanuSparse, diagonalaVah, 0, n - 1, n);
}

bool TmodelTransformaceVyrovnani::DiagonalaQ()
{
    // Fills vektorRedukovanychMereni with the diagonal of A Q A^T, the cofactors of the adjusted
    // observations. This overwrites the reduced observations l, while Q itself stays in
    // maticeATPA.
    const Tsparse AT = SparseTranspozice(maticePlanuSparse, pocetMereni);
    if (!DiagonalaAQAT(vektorRedukovanychMereni, AT, maticeATPA, pocetMereni)) return false;
    if (!KonecnyVektor(vektorRedukovanychMereni, pocetMereni)) return false;
    for (int32_t i = 0; i < pocetNeznamychTransformace; ++i)
        for (int32_t j = 0; j < pocetNeznamychTransformace; ++j)
            if (!std::isfinite(maticeATPA[i][j])) return false;
    return true;
}

// Q = N^-1 via the Cholesky factor, its inverse, and the product that turns the inverted factor
// into N^-1, all in maticeATPA.
bool TmodelTransformaceVyrovnani::KovariancniMaticeCholesky()
{
    try {
        const int32_t n = pocetNeznamychTransformace;
        if (!NormalniMaticeApriorni()) return false;
        Tvector p;
        if (!RozkladCholesky(maticeATPA, p, n) || !InverzeFaktoru(maticeATPA, p, n) ||
            !SoucinInverze(maticeATPA, n, 0, n - 1))
            return false;
        return DiagonalaQ();
    } catch (const std::exception&) {
        return false;
    }
}

bool TmodelTransformaceVyrovnani::KovariancniMaticeSVD()
{
    bool ok = false;
    try {
        const int32_t n = pocetNeznamychTransformace;
        if (!NormalniMaticeApriorni()) return false;
        maticeUloziste1 = maticeATPA;
        Tvector w;
        Tmatrix Q;
        NulovaMatice(Q, n, n);
        ok = RozkladSVD(maticeUloziste1, w, maticeUloziste2) && PrahSVD(w, n) &&
             SoucinSVD(Q, maticeUloziste2, maticeUloziste1, n, 0, n - 1, w);
        if (ok) {
            for (auto& r : Q) r.resize(n);
            // The pseudo-inverse replaces the normal matrix, so DiagonalaQ and Vyhodnoceni read Q
            // where the Cholesky path leaves it.
            maticeATPA = Q;
            ok = DiagonalaQ();
        }
    } catch (const std::exception&) {
        ok = false;
    }
    Tmatrix().swap(maticeUloziste1);
    Tmatrix().swap(maticeUloziste2);
    return ok;
}

// The SVD path is taken only when the Cholesky path fails.
bool TmodelTransformaceVyrovnani::VypocetKovariancniMatice()
{
    if (KovariancniMaticeCholesky()) return true;
    return KovariancniMaticeSVD();
}

// ------------------------------------------------------------------------------- outliers

void TmodelTransformaceVyrovnani::KopirujCastOdlehle(const TmodelTransformaceVyrovnani& m)
{
    // Copies the records and counts from before exclusion into the outlier model, which afterwards
    // holds every tested record with its test results.
    if (&m == this) return;
    identickeX.Kopiruj(m.identickeX);
    identickeY.Kopiruj(m.identickeY);
    identickeZ.Kopiruj(m.identickeZ);
    typOdhadu = m.typOdhadu;
    maxPocetIteraci = m.maxPocetIteraci;
    maxZmenaVahy = m.maxZmenaVahy;
    maxPrirustek = m.maxPrirustek;
    pocetIteraci = m.pocetIteraci;
    zmenaVahy = m.zmenaVahy;
    prirustek = m.prirustek;
    pocetIdentickeX = m.pocetIdentickeX;
    pocetIdentickeY = m.pocetIdentickeY;
    pocetIdentickeZ = m.pocetIdentickeZ;
    pocetMereni = m.pocetMereni;
    pocetNeznamych = m.pocetNeznamych;
    pocetNadbytecnych = m.pocetNadbytecnych;
}

bool TmodelTransformaceVyrovnani::VylouceniOdlehlychHodnot(TmodelTransformaceVyrovnani& modelOdlehly,
                                                           const Tnastaveni& nastaveni)
{
    try {
        // Each test needs Q and diag(A Q A^T). They come from the a-priori weights and the
        // residuals of the last solve.
        if (!VypocetKovariancniMatice()) return false;
        TmodelTransformaceVyrovnani& o = modelOdlehly;
        o.KopirujCastOdlehle(*this);
        // These are the counts before exclusion. After NacistBezOdlehlych the counts still kept
        // are subtracted, leaving the number excluded: 10 X coordinates with 8 kept give 2.
        o.pocetIdentickeXOdlehly = pocetIdentickeX;
        o.pocetIdentickeYOdlehly = pocetIdentickeY;
        o.pocetIdentickeZOdlehly = pocetIdentickeZ;
        // the offsets of the blocks as they were tested
        const int32_t offset[3] = {0, pocetIdentickeX, pocetIdentickeX + pocetIdentickeY};
        // Copies, because NacistBezOdlehlych below resizes the originals.
        const Tvector v = vektorOprav;
        const Tvector q = vektorRedukovanychMereni;
        const Tprepinac& p = nastaveni.prepinac;
        const bool zapnuto[3] = {p.vylucovatX, p.vylucovatY, p.vylucovatZ};
        TvektorSouradnice* vektory[3] = {&identickeX, &identickeY, &identickeZ};
        TvektorSouradnice* kopie[3] = {&o.identickeX, &o.identickeY, &o.identickeZ};
        for (int b = 0; b < 3; ++b) {
            if (!zapnuto[b]) continue;
            TvektorSouradnice& vektor = *vektory[b];
            const int32_t pocet = static_cast<int32_t>(vektor.zaznam.size());
            // The copy and both vectors must cover every record of the block at its offset.
            if (static_cast<int32_t>(kopie[b]->zaznam.size()) < pocet ||
                static_cast<int64_t>(v.size()) < offset[b] + pocet || static_cast<int64_t>(q.size()) < offset[b] + pocet)
                return false;
            std::vector<TtestOdlehlosti> testy(static_cast<std::size_t>(pocet));
            // Each test takes the residual, the a-priori deviation, the observation's cofactor,
            // the a-priori unit deviation and the quantile.
            for (int32_t i = 0; i < pocet; ++i)
                if (!TestOdlehlosti(v[offset[b] + i], vektor.zaznam[i].odchylka, q[offset[b] + i],
                                    odchylkaJednotkovaAprior, kvantil, testy[i]))
                    return false;
            std::vector<TsouradnicovaVelicina> puvodni;
            // Records are moved out and only survivors are pushed back, in order. The copy keeps
            // all records at the indices of puvodni, so test i belongs to both kopie record i and
            // puvodni record i.
            puvodni.swap(vektor.zaznam);
            for (int32_t i = 0; i < pocet; ++i) {
                TsouradnicovaVelicina& z = kopie[b]->zaznam[i];
                z.oprava = testy[i].oprava;
                z.normOprava = testy[i].normOprava;
                z.odchylkaOprava = testy[i].odchylkaOprava;
                z.mezniOprava = testy[i].mezniOprava;
                z.jeOdlehly = testy[i].jeOdlehly;
                // survivors keep their order and their pair numbers
                if (!testy[i].jeOdlehly) vektor.zaznam.push_back(puvodni[i]);
            }
        }
        // Recounts and re-weighs the shortened blocks; fails when fewer than four coordinates are
        // left.
        if (!NacistBezOdlehlych()) return false;
        o.pocetIdentickeXOdlehly -= pocetIdentickeX;
        o.pocetIdentickeYOdlehly -= pocetIdentickeY;
        o.pocetIdentickeZOdlehly -= pocetIdentickeZ;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ------------------------------------------------------------------------------- evaluation

bool TmodelTransformaceVyrovnani::Vyhodnoceni()
{
    try {
        TtransformacniKlic& k = transformacniKlic;
        const real c = std::cos(k.rotaceZ), s = std::sin(k.rotaceZ);
        const real x0 = k.tezisteVstupX, y0 = k.tezisteVstupY;
        // The shifts were estimated for reduced points, and X' = posun + (X - x0) c - (Y - y0) s
        // gives posun - (x0 c - y0 s) for unreduced points. With w = 0 and x0 = 1000, posunX drops
        // by 1000, so this must run once per adjustment.
        k.posunX -= x0 * c - y0 * s;
        k.posunY -= x0 * s + y0 * c;
        if (!std::isfinite(k.posunX) || !std::isfinite(k.posunY)) return false;
        if (!VypocetKovariancniMatice()) return false;

        real suma = 0;
        real s0 = 0;
        // s0 = sqrt(sum p v^2 / r) with the a-priori weights. It stays 0 with no redundancy or
        // when the sum cannot be formed; e.g., a sum of 8 over r = 2 gives 2.
        if (static_cast<int32_t>(vektorOprav.size()) >= pocetMereni &&
            SoucetCtvercuVah(Tvector(vektorOprav.begin(), vektorOprav.begin() + pocetMereni),
                             Tvector(diagonalaVah.begin(), diagonalaVah.begin() + pocetMereni), suma) &&
            pocetNadbytecnych > 0) {
            const real podil = suma / pocetNadbytecnych;
            if (std::isfinite(podil) && podil >= 0) s0 = std::sqrt(podil);
        }
        odchylkaJednotkovaAposterior = s0;

        // The key's deviations are square roots of the diagonal of Q in unknown order, not scaled
        // by s0. A negative or non-finite diagonal element fails.
        real sig[4];
        for (int i = 0; i < 4; ++i) {
            const real q = maticeATPA[i][i];
            if (!(q >= 0) || !std::isfinite(q)) return false;
            sig[i] = std::sqrt(q);
        }
        k.sig_posunX = sig[0];
        k.sig_posunY = sig[1];
        k.sig_posunZ = sig[2];
        k.sig_rotaceZ = sig[3];

        // e walks the full records in the same X, Y, Z order as the assembly.
        int32_t e = 0;
        for (TvektorSouradnice* vektor : {&identickeX, &identickeY, &identickeZ})
            for (TsouradnicovaVelicina& z : vektor->zaznam) {
                if (!z.jePlny) continue;
                if (e >= pocetMereni) return false;
                z.oprava = vektorOprav[e];
                // normOprava is the residual in units of the a-priori deviation, mezniOprava the
                // observed value plus its residual, and odchylkaOprava the square root of the
                // observation's cofactor from diag(A Q A^T).
                z.normOprava = z.oprava / z.odchylka;
                z.mezniOprava = z.hodnota + z.oprava;
                z.odchylkaOprava = std::sqrt(std::fabs(vektorRedukovanychMereni[e]));
                if (!std::isfinite(z.normOprava) || !std::isfinite(z.mezniOprava)) return false;
                ++e;
            }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ------------------------------------------------------------------------------- display lists

namespace {

// An empty point carrying the pair's number, marked full.
Tbod BodDvojice(const std::string& cislo)
{
    Tbod b;
    b.cislo = cislo;
    b.JePlny = true;
    return b;
}

// The record of pair `poradi` in a vector, or nullptr.
const TsouradnicovaVelicina* ZaznamDvojice(const TvektorSouradnice& v, int32_t poradi)
{
    // First full record with that pair number; null once the coordinate has been removed.
    for (const TsouradnicovaVelicina& z : v.zaznam)
        if (z.jePlny && z.poradi == poradi) return &z;
    return nullptr;
}

}  // namespace

// One point per X record, holding residuals. Y and Z are matched by record index, not by pair
// number. The sig fields carry 0 for an outlier and 1 otherwise instead of deviations.
void TmodelTransformaceVyrovnani::OpravyOdlehle2Souradnice(Tsouradnice& souradnice) const
{
    souradnice.Clear();
    const int pocet = static_cast<int>(identickeX.zaznam.size());
    for (int i = 0; i < pocet; ++i) {
        const TsouradnicovaVelicina& x = identickeX.zaznam[i];
        Tbod b = BodDvojice(x.cislo);
        b.poradi = x.poradi;
        const TsouradnicovaVelicina* y = i < static_cast<int>(identickeY.zaznam.size()) ? &identickeY.zaznam[i] : nullptr;
        const TsouradnicovaVelicina* z = i < static_cast<int>(identickeZ.zaznam.size()) ? &identickeZ.zaznam[i] : nullptr;
        b.X = x.oprava;
        b.sig_X = x.jeOdlehly ? 0 : 1;
        if (y) {
            b.Y = y->oprava;
            b.sig_Y = y->jeOdlehly ? 0 : 1;
        }
        if (z) {
            b.Z = z->oprava;
            b.sig_Z = z->jeOdlehly ? 0 : 1;
        }
        souradnice.PridejBod(b);
    }
}

// Without exclusion there is one point per X record of this model, with Y and Z found by pair
// number and each present coordinate flagged 1.
void TmodelTransformaceVyrovnani::OpravyVyrovnane2Souradnice(Tsouradnice& souradnice,
                                                             const TmodelTransformaceVyrovnani& modelOdlehly,
                                                             bool vylucovatOdlehle) const
{
    souradnice.Clear();
    if (!vylucovatOdlehle) {
        const int pocet = static_cast<int>(identickeX.zaznam.size());
        for (int i = 0; i < pocet; ++i) {
            const TsouradnicovaVelicina& x = identickeX.zaznam[i];
            Tbod b = BodDvojice(x.cislo);
            b.poradi = x.poradi;
            b.X = x.oprava;
            b.sig_X = 1;
            if (const TsouradnicovaVelicina* y = ZaznamDvojice(identickeY, x.poradi)) {
                b.Y = y->oprava;
                b.sig_Y = 1;
            }
            if (const TsouradnicovaVelicina* z = ZaznamDvojice(identickeZ, x.poradi)) {
                b.Z = z->oprava;
                b.sig_Z = 1;
            }
            souradnice.PridejBod(b);
        }
        return;
    }
    // With exclusion, the outlier model's X records list every tested pair. A coordinate still in
    // this model gives its residual and flag -3; one no longer here gives 0 and flag -2.
    for (const TsouradnicovaVelicina& x : modelOdlehly.identickeX.zaznam) {
        Tbod b = BodDvojice(x.cislo);
        b.poradi = x.poradi;
        const TvektorSouradnice* tady[3] = {&identickeX, &identickeY, &identickeZ};
        real Tbod::*hodnota[3] = {&Tbod::X, &Tbod::Y, &Tbod::Z};
        real Tbod::*sig[3] = {&Tbod::sig_X, &Tbod::sig_Y, &Tbod::sig_Z};
        for (int k = 0; k < 3; ++k) {
            const TsouradnicovaVelicina* zde = ZaznamDvojice(*tady[k], x.poradi);
            if (zde) {
                b.*hodnota[k] = zde->oprava;
                b.*sig[k] = -3;
            } else {
                b.*hodnota[k] = 0;
                b.*sig[k] = -2;
            }
        }
        souradnice.PridejBod(b);
    }
}
