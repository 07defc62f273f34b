/*
 * Turns the adjustment's residuals and cofactors into the reported accuracy of observations and
 * points. Tmodel2::Vyhodnoceni drives it. It obtains Q through a cascade: the sparse factor, then
 * dense Cholesky (LU with constraints or on Cholesky failure), then the SVD pseudo-inverse. Each
 * dense path leaves Q in maticeATPA and the observations' cofactors in vektorRedukovanychMereni.
 * It then derives point ellipsoids and ellipses through a TprvekQ accessor, computes the
 * a-posteriori unit deviation, and fills each observation list from its block of the shared
 * residual and cofactor vectors.
 */
#include "engine/Vyhodnoceni.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/Vlakna.h"
#include "foundation/Funkce.h"

namespace {

bool Odmocnina(real x, real& y)
{
    // Negatives and NaN fail before the root is taken, and y is left untouched on failure.
    if (!(x >= 0) || !std::isfinite(x)) return false;
    y = std::sqrt(x);
    return true;
}

bool BlokVejde(const TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t konec)
{
    // Both vectors must reach index konec - 1 of the block; a negative offset or count is
    // rejected.
    return offset >= 0 && static_cast<int64_t>(opravy.size()) >= konec && static_cast<int64_t>(q.size()) >= konec &&
           v.Pocet() >= 0;
}

bool Vyhodnotit(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet, bool uhel)
{
    // Only as many records as v holds are filled; a larger pocet is clamped.
    pocet = std::min(pocet, v.Pocet());
    if (!BlokVejde(v, opravy, q, offset, static_cast<int64_t>(offset) + pocet)) return false;
    for (int32_t i = 0; i < pocet; ++i) {
        TmerenaVelicina& z = v.zaznam[i];
        z.oprava = opravy[offset + i];
        // The normalised residual is v / sigma; with odchylka zero or NaN it is not finite and the
        // block fails below.
        z.normOprava = z.oprava / z.odchylka;
        // mezniOprava is the adjusted value (observation plus residual), brought back into the
        // angle range for directions and zenith angles.
        z.mezniOprava = uhel ? NormalizovatUhel(z.hodnota + z.oprava) : z.hodnota + z.oprava;
        // fabs keeps small negative cofactors from rounding from producing NaN; for example, q =
        // -1e-20 gives 1e-10.
        z.odchylkaOprava = std::sqrt(std::fabs(q[offset + i]));
        if (!std::isfinite(z.normOprava) || !std::isfinite(z.mezniOprava)) return false;
    }
    return true;
}

}  // namespace

bool VyhodnotitMereni(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet)
{
    return Vyhodnotit(v, opravy, q, offset, pocet, false);
}

bool VyhodnotitUhly(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet)
{
    return Vyhodnotit(v, opravy, q, offset, pocet, true);
}

bool VyhodnotitProvazeni(TvektorMereni& v, const Tvector& opravy, const Tvector& q, int32_t offset, int32_t pocet)
{
    pocet = std::min(pocet, v.Pocet());
    // Each link has two equations, an X block followed by a Y block, so the block spans 2 * pocet
    // entries. Link i reads offset + i and offset + pocet + i.
    if (!BlokVejde(v, opravy, q, offset, static_cast<int64_t>(offset) + 2 * pocet)) return false;
    for (int32_t i = 0; i < pocet; ++i) {
        TmerenaVelicina& z = v.zaznam[i];
        const real vX = opravy[offset + i], vY = opravy[offset + pocet + i];
        const real sX = std::sqrt(std::fabs(q[offset + i])), sY = std::sqrt(std::fabs(q[offset + pocet + i]));
        // The link residual is the length of the planar residual vector; for example, vX 3 and vY
        // 4 give 5.
        z.oprava = std::sqrt(vX * vX + vY * vY);
        z.normOprava = z.oprava / z.odchylka;
        // The deviation below propagates sX and sY through |v| = sqrt(vX^2 + vY^2), with
        // derivatives vX / |v| and vY / |v|, treating the two equations as independent.
        z.mezniOprava = z.hodnota + z.oprava;
        // a residual of zero has no direction: its deviation is that of the larger equation
        z.odchylkaOprava = z.oprava > 0 ? std::sqrt((vX * sX) * (vX * sX) + (vY * sY) * (vY * sY)) / z.oprava
                                        : std::max(sX, sY);
        if (!std::isfinite(z.normOprava) || !std::isfinite(z.odchylkaOprava)) return false;
    }
    return true;
}

bool ElipsaZKofaktoru(real qxx, real qyy, real qxy, Telipsa& elipsa)
{
    // The eigenvalues of the 2 x 2 block are s ± W / 2, and the semi-axes are their roots. For
    // example, qxx 4, qyy 1 and qxy 0 give W 3, s 2.5, a 2, b 1 and t 0.
    const real W = std::sqrt((qxx - qyy) * (qxx - qyy) + 4 * qxy * qxy);
    const real s = (qxx + qyy) / 2;
    real a, b;
    // b fails for a block that is not positive semidefinite (s < W / 2), and NaN input fails both.
    if (!Odmocnina(W / 2 + s, a) || !Odmocnina(s - W / 2, b)) return false;
    // Half of atan2 lies in (-pi/2, pi/2]; adding PI to negatives puts the bearing in [0, pi),
    // since an axis has no sense.
    real t = std::atan2(2 * qxy, qxx - qyy) / 2;
    if (t < 0) t += PI;
    if (!std::isfinite(t)) return false;
    elipsa.a_delka = a;
    elipsa.b_delka = b;
    elipsa.a_smernik = t;
    return true;
}

namespace {
TprvekQ PrvekHuste(const Tmatrix& Q)
{
    // The accessor holds Q by reference, so Q must outlive it. Indices outside Q give false
    // instead of reading past its ends.
    return [&Q](int32_t i, int32_t j, real& q) {
        if (i < 0 || j < 0 || i >= static_cast<int32_t>(Q.size()) || j >= static_cast<int32_t>(Q[i].size()))
            return false;
        q = Q[i][j];
        return true;
    };
}
}  // namespace

bool VypocetElipsoidu(Tsouradnice& souradnice, const Tmatrix& Q, int32_t pocetBodu)
{
    return VypocetElipsoidu(souradnice, PrvekHuste(Q), pocetBodu);
}

bool VypocetElips(Tsouradnice& souradnice, const Tmatrix& Q, int32_t pocetBodu)
{
    return VypocetElips(souradnice, PrvekHuste(Q), pocetBodu);
}

bool VypocetElipsoidu(Tsouradnice& souradnice, const TprvekQ& q, int32_t pocetBodu)
{
    // Point i uses rows and columns 3i .. 3i + 2 of Q, in the order X, Y, Z, as the sig_
    // assignments show.
    if (static_cast<int32_t>(souradnice.bod.size()) < pocetBodu) return false;
    for (int32_t i = 0; i < pocetBodu; ++i) {
        // the symmetric 3 x 3 block of the point, read from the lower triangle
        Tmatrix B(3, Tvector(3, 0));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c <= r; ++c) {
                if (!q(3 * i + r, 3 * i + c, B[r][c])) return false;
                B[c][r] = B[r][c];
            }
        Tbod& bod = souradnice.bod[i];
        real sx, sy, sz;
        if (!Odmocnina(B[0][0], sx) || !Odmocnina(B[1][1], sy) || !Odmocnina(B[2][2], sz)) return false;
        Tvector w;
        Tmatrix V;
        // Axis j takes w[j] as its squared length and column j of V as its direction, in the order
        // RozkladSVD returns them. A negative w fails the root below.
        if (!RozkladSVD(B, w, V) || w.size() < 3 || V.size() < 3) return false;
        real osy[3];
        for (int j = 0; j < 3; ++j)
            if (!Odmocnina(w[j], osy[j])) return false;
        Telipsoid e;
        real* delky[3] = {&e.a_delka, &e.b_delka, &e.c_delka};
        real* smerniky[3] = {&e.a_smernik, &e.b_smernik, &e.c_smernik};
        real* zenity[3] = {&e.a_zenit, &e.b_zenit, &e.c_zenit};
        Tbod pocatek;
        for (int j = 0; j < 3; ++j) {
            Tbod osa;
            osa.X = V[0][j];
            osa.Y = V[1][j];
            osa.Z = V[2][j];
            // An axis is a line: of its two senses the one into the upper half-space is
            // given (a horizontal one, up to rounding of the unit vector: bearing below
            // 200 gon), so that rounding in the last digits of Q cannot turn it round.
            const bool vodorovna = std::fabs(osa.Z) < 1e-12L;
            const bool otocit = vodorovna ? SmernikBodu(pocatek, osa) >= PI : osa.Z < 0;
            if (otocit) {
                osa.X = -osa.X;
                osa.Y = -osa.Y;
                osa.Z = -osa.Z;
            }
            *delky[j] = osy[j];
            *smerniky[j] = SmernikBodu(pocatek, osa);
            *zenity[j] = ZenitBodu(pocatek, osa);
        }
        // A point is written only after its whole block has passed every check. Points before a
        // failing one keep their new values.
        bod.sig_X = sx;
        bod.sig_Y = sy;
        bod.sig_Z = sz;
        bod.elipsoid = e;
    }
    return true;
}

bool VypocetElips(Tsouradnice& souradnice, const TprvekQ& q, int32_t pocetBodu)
{
    if (static_cast<int32_t>(souradnice.bod.size()) < pocetBodu) return false;
    for (int32_t i = 0; i < pocetBodu; ++i) {
        real qxx, qyy, qxy;
        // The planar ellipse uses only the X and Y entries; qxy is read from the lower triangle
        // (row 3i + 1, column 3i).
        if (!q(3 * i, 3 * i, qxx) || !q(3 * i + 1, 3 * i + 1, qyy) || !q(3 * i + 1, 3 * i, qxy)) return false;
        if (!ElipsaZKofaktoru(qxx, qyy, qxy, souradnice.bod[i].elipsa)) return false;
    }
    return true;
}

// ------------------------------------------------------------------------------- the model

bool Tmodel2::NormalniMaticeApriorni()
{
    const int32_t u = pocetNeznamych;
    const int32_t n = u + std::max(pocetPodminek, 0);
    // maticePlanuSparse.data needs at least one row per unknown.
    if (u < 1 || static_cast<int32_t>(maticePlanuSparse.data.size()) < u) return false;
    // With a sparse model, the a-priori weights go to NaplnitRidce and the dense matrices are not
    // touched.
    if (jeRidka) return NaplnitRidce(diagonalaVah, false);
    // The n x n matrix, including the constraint border, is reallocated only when its size
    // differs.
    if (static_cast<int32_t>(maticeATPA.size()) != n) NulovaMatice(maticeATPA, n, n);
    if (static_cast<int32_t>(vektorATPL.size()) < n) NulovyVektor(vektorATPL, n);
    if (!VlaknaNaplnitATPA(maticeATPA, maticePlanuSparse, diagonalaVah, u, indexVlakna, obsluhaCekani)) return false;
    NaplnitPodminky();
    return true;
}

namespace {
bool DiagonalaQ(Tmodel2& m)
{
    // The transpose has one row per observation, so DiagonalaAQAT can form each observation's
    // cofactor, the diagonal of A Q A^T, from Q in maticeATPA.
    const Tsparse AT = SparseTranspozice(m.maticePlanuSparse, m.pocetMereni);
    return DiagonalaAQAT(m.vektorRedukovanychMereni, AT, m.maticeATPA, m.pocetMereni);
}
}  // namespace

bool Tmodel2::KovariancniMaticeCholeskyLU()
{
    try {
        if (!NormalniMaticeApriorni()) return false;
        const int32_t u = pocetNeznamych;
        const int32_t c = std::max(pocetPodminek, 0);
        const int32_t n = u + c;
        const int32_t t = std::max(pocetVlakno, 1);
        // The unknowns' block of the inverse of the (bordered) normal matrix from its LU
        // factors, column blocks shared by the workers.
        auto inverzeLU = [&]() {
            // u x u is enough because VlaknaInverzeLU writes only the unknowns' rows and columns
            // of the bordered inverse.
            NulovaMatice(maticeUloziste1, u, u);
            bool ok = RozkladLU(maticeATPA, n, indexLU) &&
                      VlaknaInverzeLU(maticeUloziste1, maticeATPA, indexLU, c, n, indexVlakna2, obsluhaCekani);
            if (ok) {
                // The block is copied into the top-left of maticeATPA, where the other paths leave
                // Q. The scratch matrix and pivots are freed on either outcome.
                for (int32_t i = 0; i < u; ++i)
                    std::copy(maticeUloziste1[i].begin(), maticeUloziste1[i].begin() + u, maticeATPA[i].begin());
            }
            Tmatrix().swap(maticeUloziste1);
            indexLU.clear();
            return ok;
        };
        if (c == 0) {
            Tvector p;
            const bool cholesky = RozkladCholesky(maticeATPA, p, u, t, obsluhaCekani) &&
                                  InverzeFaktoru(maticeATPA, p, u, t, obsluhaCekani) &&
                                  VlaknaSoucinInverze(maticeATPA, u, indexVlakna, obsluhaCekani);
            // When the Cholesky factor fails (a tiny pivot), the LU inverse of the same normal
            // matrix gives Q at a fraction of the cost of the pseudo-inverse, which stays the
            // last resort.
            if (!cholesky && !(NormalniMaticeApriorni() && inverzeLU())) return false;
        } else {
            if (!inverzeLU()) return false;
        }
        return DiagonalaQ(*this) && KontrolaKovariancniMatice();
    } catch (const std::exception&) {
        // A throw, such as a failed allocation, still releases the scratch matrix.
        Tmatrix().swap(maticeUloziste1);
        return false;
    }
}

bool Tmodel2::KovariancniMaticeSVD()
{
    bool ok = false;
    try {
        if (!NormalniMaticeApriorni()) return false;
        const int32_t n = pocetNeznamych + std::max(pocetPodminek, 0);
        // The SVD works on a copy so that maticeATPA can receive the pseudo-inverse.
        // maticeUloziste1 then serves as U and maticeUloziste2 as V, and nic stands for dx and b
        // because reseniRovnic is false.
        maticeUloziste1 = maticeATPA;
        NulovaMatice(maticeUloziste2, n, n);
        Tvector w, nic;
        ok = RozkladSVD(maticeUloziste1, w, maticeUloziste2) && PrahSVD(w, n) &&
             VlaknaSoucinSVD(maticeATPA, maticeUloziste2, maticeUloziste1, w, n, indexVlakna2, false, nic, nic,
                             obsluhaCekani);
        Tmatrix().swap(maticeUloziste1);
        Tmatrix().swap(maticeUloziste2);
        ok = ok && DiagonalaQ(*this) && KontrolaKovariancniMatice();
    } catch (const std::exception&) {
        ok = false;
    }
    // The matrices are released here as well, since a throw skips the swaps inside try.
    Tmatrix().swap(maticeUloziste1);
    Tmatrix().swap(maticeUloziste2);
    return ok;
}

bool Tmodel2::PrejitNaHustouKovarianci()
{
    const int32_t n = pocetNeznamych + std::max(pocetPodminek, 0);
    if (!jeRidka) return true;
    // If HustaCestaVejde refuses an n x n dense matrix, the model stays sparse and the caller
    // fails.
    if (!HustaCestaVejde(n)) return false;
    jeRidka = false;
    ridkyRozklad.reset();
    ridkyFaktorPredpodminka = false;
    // The sparse factor and matrix are dropped before the dense n x n matrix is allocated.
    ridkaNormalni = TridkaSymetricka();
    NulovaMatice(maticeATPA, n, n);
    return true;
}

bool Tmodel2::VypocetKovariancniMatice()
{
    TstopkyModelu stopky(casy.kovariance, casy.cpuKovariance);
    return VypocetKovariancniMaticeCesta();
}

bool Tmodel2::VypocetKovariancniMaticeCesta()
{
    if (jeRidka) {
        if (KovariancniMaticeRidka()) return true;
        // a vanishing pivot or a failed check: the dense cascade where the size allows
        if (!PrejitNaHustouKovarianci()) return false;
    }
    // Within the dense cascade, the pseudo-inverse is computed only when Cholesky and LU both
    // fail.
    if (KovariancniMaticeCholeskyLU()) return true;
    return KovariancniMaticeSVD();
}

bool Tmodel2::KontrolaKovariancniMatice()
{
    const int32_t u = pocetNeznamych;
    if (jeRidka) {
        for (int32_t i = 0; i < u; ++i) {
            real q;
            // In the sparse case, each unknown's variance must be obtainable and non-negative; NaN
            // fails the >= test.
            if (!Kofaktor(i, i, q) || !(q >= 0)) return false;
        }
    } else if (!KontrolaDiagonaly(maticeATPA, 0, u - 1)) {
        return false;
    }
    if (static_cast<int32_t>(vektorRedukovanychMereni.size()) < pocetMereni ||
        static_cast<int32_t>(diagonalaVah.size()) < pocetMereni)
        return false;
    for (int32_t k = 0; k < pocetMereni; ++k) {
        const real q = vektorRedukovanychMereni[k];
        if (!(q >= 0) || !std::isfinite(q)) return false;
        const real p = diagonalaVah[k];
        if (!(p > 0)) return false;
        const real kofaktor = 1 / p;
        const real tolerance = std::max(1e-16L * std::min(std::fabs(kofaktor), std::fabs(q)), 1e-16L);
        // An observation's cofactor after adjustment cannot exceed its a-priori cofactor 1 / p, up
        // to a relative 1e-16 (never below 1e-16 absolute). For example, p 4 gives 0.25, so q 0.3
        // fails and q 0.2 passes.
        if (q - kofaktor > tolerance) return false;
    }
    return true;
}

void Tmodel2::VyhodnotitPosuny()
{
    posun.Clear();
    posun.Velikost(pocetPosunu);
    const int32_t u0 = pocetSouradnicUrcovanych;
    for (int32_t g = 0; g < pocetPosunu; ++g) {
        TmerenaVelicina& p = posun.zaznam[g];
        // The number and station are taken from indexSmer[g] only when an entry past g exists and
        // indexSmer[g] points into smer; otherwise the record keeps its defaults.
        if (g + 1 < static_cast<int32_t>(indexSmer.size()) && indexSmer[g] < smer.Pocet()) {
            const TmerenaVelicina& prvni = smer.zaznam[indexSmer[g]];
            p.poradi = prvni.poradi;
            p.cislo_stn = prvni.cislo_stn;
        }
        p.jePlny = true;
        // Shift unknowns follow the determined coordinates, from pocetSouradnicUrcovanych on. The
        // deviation is the root of the cofactor, or 0 when it is unavailable or negative.
        p.hodnota = NormalizovatUhel(vektorPrirustku[u0 + g]);
        real q = -1;
        p.odchylka = Kofaktor(u0 + g, u0 + g, q) && q >= 0 ? std::sqrt(q) : 0;
    }
}

void Tmodel2::KovariancniMatice2str()
{
    // Made only when asked for: the text grows with the square of the network.
    std::string text;
    // On failure the text is cleared so no partial matrix remains; swap hands the result over
    // without copying.
    if (!KovariancniMaticeText([&text](const std::string& radek) { text += radek; })) text.clear();
    kovariancniMaticeStr.swap(text);
}

bool Tmodel2::Vyhodnoceni()
{
    try {
        // Three coordinates per point.
        const int32_t k = pocetSouradnicUrcovanych / 3;
        if (!VypocetKovariancniMatice()) return false;
        const TprvekQ q = [this](int32_t i, int32_t j, real& hodnota) { return Kofaktor(i, j, hodnota); };
        // When the current Q fails for some point, the dense pseudo-inverse replaces it. q reads
        // through Kofaktor, so the second pass sees the new Q.
        if (!VypocetElipsoidu(souradnice, q, k) || !VypocetElips(souradnice, q, k)) {
            if (!PrejitNaHustouKovarianci() || !KovariancniMaticeSVD()) return false;
            if (!VypocetElipsoidu(souradnice, q, k) || !VypocetElips(souradnice, q, k)) return false;
        }
        real suma = 0;
        // s0 = sqrt(sum / redundancy), taken over the first pocetMereni residuals and weights. It
        // stays 0 without redundancy or on a bad sum; for example, sum 8 and redundancy 2 give 2.
        bool ok = SoucetCtvercuVah(Tvector(vektorOprav.begin(), vektorOprav.begin() + pocetMereni),
                                   Tvector(diagonalaVah.begin(), diagonalaVah.begin() + pocetMereni), suma);
        real s0 = 0;
        if (ok && pocetNadbytecnych > 0) {
            const real podil = suma / pocetNadbytecnych;
            if (std::isfinite(podil) && podil >= 0) s0 = std::sqrt(podil);
        }
        odchylkaJednotkovaAposterior = s0;
        const Tvector& v = vektorOprav;
        const Tvector& qk = vektorRedukovanychMereni;
        // Each list reads its own block, starting at OffsetBloku(i). The blocks run in order:
        // delka, smer, zenit, then the four doplnek lists.
        if (!VyhodnotitMereni(delka, v, qk, OffsetBloku(0), pocetDelka)) return false;
        if (!VyhodnotitUhly(smer, v, qk, OffsetBloku(1), pocetSmer)) return false;
        if (!VyhodnotitUhly(zenit, v, qk, OffsetBloku(2), pocetZenit)) return false;
        if (!VyhodnotitMereni(doplnek.delka, v, qk, OffsetBloku(3), doplnek.delka.Pocet())) return false;
        if (!VyhodnotitUhly(doplnek.smernik, v, qk, OffsetBloku(4), doplnek.smernik.Pocet())) return false;
        if (!VyhodnotitMereni(doplnek.prevyseni, v, qk, OffsetBloku(5), doplnek.prevyseni.Pocet())) return false;
        if (!VyhodnotitProvazeni(doplnek.provazeni, v, qk, OffsetBloku(6), doplnek.provazeni.Pocet())) return false;
        // Shifts read vektorPrirustku and Q, not the residual blocks.
        VyhodnotitPosuny();
        // Earlier covariance text no longer matches the new Q; KovariancniMatice2str rebuilds it
        // on request.
        kovariancniMaticeStr.clear();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
