#include "transform/TransformacePrevod.h"

#include <algorithm>
#include <cmath>
#include <exception>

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

// The largest coordinate block taken from a sparse adjustment (one solve with the factor per
// column; 3000 x 3000 extended reals are 144 MB).
constexpr int32_t maxBlokRidke = 3000;

// The coordinate block (the first n unknowns) of the network's cofactor matrix: copied where
// the adjustment kept the dense matrix, otherwise built column by column from the sparse
// factor. False when neither is available or the block would be too large.
bool BlokKovariance(const Tmodel2& model, int32_t n, Tmatrix& C)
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
    if (!BlokKovariance(model, n, kovariancniMatice)) return false;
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
    if (!BlokKovariance(model, n, C)) return false;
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

bool TmodelTransformacePrevod::Dokoncit(const Tmodel2& model)
{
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
