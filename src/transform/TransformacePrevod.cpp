#include "transform/TransformacePrevod.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/Model2.h"
#include "engine/Vyhodnoceni.h"
#include "foundation/Funkce.h"

void TmodelTransformacePrevod::Clear()
{
    pocetBodu = pocetBoduFixnich = pocetBoduUrcovanych = pocetBoduIdentickych = 0;
    identickeBodyVstup.Clear();
    identickeBodyVystup.Clear();
    souradnice.Clear();
    kovariancniMatice.clear();
    kovariancniMaticeStr.clear();
    naPozadani = false;
    bloky.clear();
    transformacniKlic.Clear();
    iStnAktualni = iCilAktualni = iStnPocatek = iCilPocatek = -1;
}

void TmodelTransformacePrevod::NacistIdentickeBody(const Tsouradnice& identickeBody)
{
    identickeBodyVstup.Clear();
    identickeBodyVystup.Clear();
    const int dvojic = static_cast<int>(identickeBody.bod.size()) / 2;
    for (int i = 0; i < dvojic; ++i) {
        identickeBodyVstup.PridejBod(identickeBody.bod[2 * i]);
        identickeBodyVystup.PridejBod(identickeBody.bod[2 * i + 1]);
    }
    pocetBoduIdentickych = dvojic;
}

bool TmodelTransformacePrevod::KontrolaIdentickychBodu()
{
    const int n = std::min(static_cast<int>(identickeBodyVstup.bod.size()), static_cast<int>(identickeBodyVystup.bod.size()));
    if (n < 2) return false;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (StejnaPolohaXY(identickeBodyVstup.bod[i], identickeBodyVstup.bod[j])) continue;
            if (StejnaPolohaXY(identickeBodyVystup.bod[i], identickeBodyVystup.bod[j])) continue;
            iStnPocatek = i;
            iCilPocatek = j;
            return true;
        }
    return false;
}

namespace {

// The coordinate block (the first n unknowns) of the network's cofactor matrix: copied where
// the adjustment kept the dense matrix, otherwise built column by column from the sparse
// factor. False when neither is available or the block would be too large.
bool BlokKovariance(const Tmodel2& model, int32_t n, Tmatrix& C, int32_t maxBlokRidke)
{
    const Tmatrix& Q = model.maticeATPA;
    bool husta = static_cast<int32_t>(Q.size()) >= n;
    for (int32_t i = 0; husta && i < n; ++i) husta = static_cast<int32_t>(Q[i].size()) >= n;
    if (husta) {
        NulovaMatice(C, n, n);
        KopirovatBlok(C, Q, n);
        return true;
    }
    if (!model.jeRidka || n > maxBlokRidke) return false;
    NulovaMatice(C, n, n);
    Tvector sloupec;
    for (int32_t j = 0; j < n; ++j) {
        if (!model.KofaktorSloupec(j, sloupec) || static_cast<int32_t>(sloupec.size()) < n) return false;
        for (int32_t i = 0; i < n; ++i) {
            if (!std::isfinite(sloupec[i])) return false;
            C[i][j] = sloupec[i];
        }
    }
    return true;
}

} // namespace

bool TmodelTransformacePrevod::Nacist(const Tmodel2& model)
{
    souradnice.Kopiruj(model.souradnice);
    souradnice.SmazPrazdneZaznamyNaKonci();
    pocetBodu = std::max(model.pocetSouradnic, 0) / 3;
    pocetBoduFixnich = std::max(model.pocetSouradnicFixnich, 0) / 3;
    pocetBoduUrcovanych = std::max(model.pocetSouradnicUrcovanych, 0) / 3;
    const int32_t n = 3 * pocetBoduUrcovanych;
    kovariancniMatice.clear();
    kovariancniMaticeStr.clear();
    bloky.clear();
    // a sparse network above the limit: the covariance is read from its factor when needed
    naPozadani = model.jeRidka && n > maxBlokRidke && n <= model.pocetNeznamych;
    if (!naPozadani && !BlokKovariance(model, n, kovariancniMatice, maxBlokRidke)) return false;
    return static_cast<int32_t>(souradnice.bod.size()) >= pocetBodu;
}

real TmodelTransformacePrevod::SmernikVystup(int32_t iStn, int32_t iCil) const
{
    const int n = static_cast<int>(identickeBodyVystup.bod.size());
    if (iStn < 0 || iCil < 0 || iStn >= n || iCil >= n) return 0;
    return SmernikBodu(identickeBodyVystup.bod[iStn], identickeBodyVystup.bod[iCil]);
}

bool TmodelTransformacePrevod::KlicBodSmernik(int32_t S, int32_t T)
{
    TtransformacniKlic& k = transformacniKlic;
    k.Clear();
    const int n = std::min(static_cast<int>(identickeBodyVstup.bod.size()), static_cast<int>(identickeBodyVystup.bod.size()));
    if (S < 0 || T < 0 || S >= n || T >= n || S == T) return false;
    const Tbod& sIn = identickeBodyVstup.bod[S];
    const Tbod& tIn = identickeBodyVstup.bod[T];
    const Tbod& sOut = identickeBodyVystup.bod[S];
    const Tbod& tOut = identickeBodyVystup.bod[T];
    if (StejnaPolohaXY(sIn, tIn) || StejnaPolohaXY(sOut, tOut)) return false;
    k.posunX2 = -sIn.X;
    k.posunY2 = -sIn.Y;
    k.posunX = sOut.X;
    k.posunY = sOut.Y;
    k.posunZ = sOut.Z - sIn.Z;
    k.smernik_vstup = SmernikBodu(sIn, tIn);
    k.smernik_vystup = SmernikBodu(sOut, tOut);
    k.rotaceZ = NormalizovatUhel(k.smernik_vystup - k.smernik_vstup);
    k.jePlny = true;
    return true;
}

bool TmodelTransformacePrevod::TransformovatBody(const Tmodel2& model, bool predPosun)
{
    const TtransformacniKlic& k = transformacniKlic;
    if (static_cast<int32_t>(model.souradnice.bod.size()) < pocetBodu) return false;
    souradnice.Kopiruj(model.souradnice);
    souradnice.SmazPrazdneZaznamyNaKonci();
    if (static_cast<int32_t>(souradnice.bod.size()) < pocetBodu) return false;
    const real c = std::cos(k.rotaceZ), s = std::sin(k.rotaceZ);
    const real dx = predPosun ? k.posunX2 : 0, dy = predPosun ? k.posunY2 : 0;
    for (int32_t i = 0; i < pocetBodu; ++i) {
        Tbod& b = souradnice.bod[i];
        const real x = b.X + dx, y = b.Y + dy;
        b.X = k.posunX + x * c - y * s;
        b.Y = k.posunY + x * s + y * c;
        b.Z = k.posunZ + b.Z;
        if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Z)) return false;
    }
    return true;
}

bool TmodelTransformacePrevod::OtocitKovariance(const Tmodel2& model)
{
    const int32_t k = pocetBoduUrcovanych;
    const int32_t n = 3 * k;
    Tmatrix C;
    if (!BlokKovariance(model, n, C, maxBlokRidke)) return false;
    const real c = std::cos(transformacniKlic.rotaceZ), s = std::sin(transformacniKlic.rotaceZ);
    const real R[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    NulovaMatice(kovariancniMatice, n, n);
    for (int32_t i = 0; i < k; ++i)
        for (int32_t j = 0; j <= i; ++j) {
            // B = R C_ij R^T
            real RC[3][3];
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    real suma = 0;
                    for (int m = 0; m < 3; ++m) suma += R[a][m] * C[3 * i + m][3 * j + b];
                    RC[a][b] = suma;
                }
            for (int a = 0; a < 3; ++a)
                for (int b = 0; b < 3; ++b) {
                    real suma = 0;
                    for (int m = 0; m < 3; ++m) suma += RC[a][m] * R[b][m];
                    if (!std::isfinite(suma)) return false;
                    kovariancniMatice[3 * i + a][3 * j + b] = suma;
                    kovariancniMatice[3 * j + b][3 * i + a] = suma;
                }
        }
    return true;
}

void TmodelTransformacePrevod::KovariancniMatice2str()
{
    const int32_t n = std::min<int32_t>(3 * pocetBoduUrcovanych, static_cast<int32_t>(kovariancniMatice.size()));
    std::string text;
    for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
            text += CisloNaText(i >= j ? kovariancniMatice[i][j] : kovariancniMatice[j][i]);
            text += j + 1 < n ? " " : "\r\n";
        }
    kovariancniMaticeStr.swap(text);
}

namespace {

// R C R^T of a 3 x 3 block (row-major) for the rotation about the vertical by w.
std::array<real, 9> OtocitBlok(const real C[3][3], real c, real s)
{
    const real R[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    std::array<real, 9> B{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            real suma = 0;
            for (int m = 0; m < 3; ++m)
                for (int k = 0; k < 3; ++k) suma += R[a][m] * C[m][k] * R[b][k];
            B[3 * a + b] = suma;
        }
    return B;
}

} // namespace

bool TmodelTransformacePrevod::DokoncitPoBlocich(const Tmodel2& model)
{
    const int32_t k = pocetBoduUrcovanych;
    const real c = std::cos(transformacniKlic.rotaceZ), s = std::sin(transformacniKlic.rotaceZ);
    kovariancniMatice.clear();
    kovariancniMaticeStr.clear();
    bloky.assign(static_cast<size_t>(k), {});
    for (int32_t i = 0; i < k; ++i) {
        // the blocks of the points are held by the selected inverse of the factor
        real C[3][3];
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b <= a; ++b) {
                if (!model.Kofaktor(3 * i + a, 3 * i + b, C[a][b]) || !std::isfinite(C[a][b])) return false;
                C[b][a] = C[a][b];
            }
        bloky[static_cast<size_t>(i)] = OtocitBlok(C, c, s);
    }
    const TprvekQ q = [this](int32_t i, int32_t j, real& hodnota) {
        if (i < 0 || j < 0 || i / 3 != j / 3 || i / 3 >= static_cast<int32_t>(bloky.size())) return false;
        hodnota = bloky[static_cast<size_t>(i / 3)][static_cast<size_t>(3 * (i % 3) + j % 3)];
        return std::isfinite(hodnota);
    };
    return VypocetElipsoidu(souradnice, q, k) && VypocetElips(souradnice, q, k);
}

std::function<real(int32_t, int32_t)> TmodelTransformacePrevod::Kofaktor(const Tmodel2& model) const
{
    if (!naPozadani) {
        const Tmatrix* q = &kovariancniMatice;
        return [q](int32_t i, int32_t j) -> real {
            if (i < 0 || j < 0 || i >= static_cast<int32_t>(q->size()) || j >= static_cast<int32_t>((*q)[i].size())) return NAN;
            return (*q)[i][j];
        };
    }
    struct Tsloupce {
        int32_t bod = -1;
        Tvector sloupec[3];
    };
    auto cache = std::make_shared<Tsloupce>();
    const Tmodel2* m = &model;
    const int32_t n = 3 * pocetBoduUrcovanych;
    const real c = std::cos(transformacniKlic.rotaceZ), s = std::sin(transformacniKlic.rotaceZ);
    return [m, cache, n, c, s](int32_t i, int32_t j) -> real {
        if (i < 0 || j < 0 || i >= n || j >= n) return NAN;
        const int32_t q = j / 3;
        if (cache->bod != q) {
            cache->bod = q;
            for (int k = 0; k < 3; ++k)
                if (!m->KofaktorSloupec(3 * q + k, cache->sloupec[k]) || static_cast<int32_t>(cache->sloupec[k].size()) < n) {
                    cache->bod = -1;
                    return NAN;
                }
        }
        // the block C_pq of the network, rotated: R C_pq R^T, element (i % 3, j % 3)
        const int32_t p = i / 3;
        real C[3][3];
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) C[a][b] = cache->sloupec[b][3 * p + a];
        return OtocitBlok(C, c, s)[static_cast<size_t>(3 * (i % 3) + j % 3)];
    };
}

bool TmodelTransformacePrevod::KovariancniMaticeText(const Tmodel2& model,
                                                     const std::function<void(const std::string&)>& zapis) const
{
    const int32_t n = 3 * std::max(pocetBoduUrcovanych, 0);
    if (!naPozadani && static_cast<int32_t>(kovariancniMatice.size()) < n) return false;
    const auto q = Kofaktor(model);
    std::string radek;
    for (int32_t i = 0; i < n; ++i) {
        // row i of the symmetric matrix is its column i: one point's columns at a time
        radek.clear();
        for (int32_t j = 0; j < n; ++j) {
            const real x = q(j, i);
            if (!std::isfinite(x)) return false;
            radek += CisloNaText(x);
            radek += j + 1 < n ? " " : "\r\n";
        }
        zapis(radek);
    }
    return true;
}

void TmodelTransformacePrevod::KovariancniMatice2str(const Tmodel2& model)
{
    if (!naPozadani) {
        KovariancniMatice2str();
        return;
    }
    std::string text;
    if (!KovariancniMaticeText(model, [&text](const std::string& r) { text += r; })) text.clear();
    kovariancniMaticeStr.swap(text);
}

bool TmodelTransformacePrevod::Dokoncit(const Tmodel2& model)
{
    if (naPozadani) return DokoncitPoBlocich(model);
    if (!OtocitKovariance(model)) return false;
    KovariancniMatice2str();
    return VypocetElipsoidu(souradnice, kovariancniMatice, pocetBoduUrcovanych) &&
           VypocetElips(souradnice, kovariancniMatice, pocetBoduUrcovanych);
}

bool TmodelTransformacePrevod::TranformaceBodASmernik(const Tmodel2& model, int32_t iStn, real smernik, int32_t iCil)
{
    try {
        iStnAktualni = iStn;
        iCilAktualni = iCil;
        if (!std::isfinite(smernik)) return false;
        if (!KlicBodSmernik(iStn, iCil)) return false;
        TtransformacniKlic& k = transformacniKlic;
        k.smernik_vystup = NormalizovatUhel(smernik);
        k.rotaceZ = NormalizovatUhel(k.smernik_vystup - k.smernik_vstup);
        return TransformovatBody(model, true) && Dokoncit(model);
    } catch (const std::exception&) {
        return false;
    }
}

bool TmodelTransformacePrevod::TranformaceSVyrovnanim(const Tmodel2& model, const TtransformacniKlic& klic)
{
    try {
        transformacniKlic = klic;
        if (!klic.jePlny) return false;
        return TransformovatBody(model, false) && Dokoncit(model);
    } catch (const std::exception&) {
        return false;
    }
}
