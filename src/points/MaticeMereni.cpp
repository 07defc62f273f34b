#include "points/MaticeMereni.h"

#include <algorithm>
#include <stdexcept>

void VlozitSerazene(Tvector& v, real hodnota)
{
    v.insert(std::lower_bound(v.begin(), v.end(), hodnota), hodnota);
}

real DolniMedian(const Tvector& serazene)
{
    if (serazene.empty()) throw std::out_of_range("median of no values");
    return serazene[(serazene.size() - 1) / 2];
}

// ---------------------------------------------------------------- TmaticeZaznamu

const TmaticeZaznamu::Tseznam& TmaticeZaznamu::Radek::operator[](int j) const
{
    static const Tseznam prazdny;
    auto it = radek->find(j);
    return it == radek->end() ? prazdny : it->second;
}

void TmaticeZaznamu::Velikost(int pocetBodu)
{
    const std::size_t n = pocetBodu > 0 ? static_cast<std::size_t>(pocetBodu) : 0;
    radky.assign(n, {});
    sloupceRadku.assign(n, {});
    radkySloupcu.assign(n, {});
}

TmaticeZaznamu::Radek TmaticeZaznamu::operator[](int i) const
{
    if (i < 0 || i >= Pocet()) throw std::out_of_range("point index outside the observation matrix");
    return Radek(&radky[i]);
}

TmaticeZaznamu::Tseznam& TmaticeZaznamu::Seznam(int i, int j)
{
    if (i < 0 || i >= Pocet() || j < 0 || j >= Pocet())
        throw std::out_of_range("point index outside the observation matrix");
    auto [it, novy] = radky[i].try_emplace(j);
    if (novy) {
        std::vector<int>& s = sloupceRadku[i];
        s.insert(std::lower_bound(s.begin(), s.end(), j), j);
        std::vector<int>& r = radkySloupcu[j];
        r.insert(std::lower_bound(r.begin(), r.end(), i), i);
    }
    return it->second;
}

const std::vector<int>& TmaticeZaznamu::Sloupce(int i) const
{
    if (i < 0 || i >= Pocet()) throw std::out_of_range("point index outside the observation matrix");
    return sloupceRadku[i];
}

const std::vector<int>& TmaticeZaznamu::RadkyVeSloupci(int j) const
{
    if (j < 0 || j >= Pocet()) throw std::out_of_range("point index outside the observation matrix");
    return radkySloupcu[j];
}

// ---------------------------------------------------------------- TmaticeMereni

TmaticeMereni::TmaticeMereni(int pocetBodu, int pocetStanovisek)
{
    matice.Velikost(pocetBodu);
    const std::size_t s = pocetStanovisek > 0 ? static_cast<std::size_t>(pocetStanovisek) : 0;
    orientacniPosun.assign(s, Tvector());
    median.assign(s, Tzaznam());
    for (Tzaznam& z : median) z.poradi = 0;
}

void TmaticeMereni::PridejZaznam(const Tzaznam& zaznam)
{
    matice.Seznam(zaznam.iStn, zaznam.iCil).push_back(zaznam);
}

void TmaticeMereni::PridejMereni(const Tmereni& mereni)
{
    for (const Tzaznam& z : mereni.zaznam) PridejZaznam(z);
}

void TmaticeMereni::VlozZaznam(const Tzaznam& zaznam)
{
    const int s = zaznam.poradi - 1;
    if (s < 0 || s >= static_cast<int>(orientacniPosun.size()))
        throw std::out_of_range("station setup outside the observation matrix");
    PridejZaznam(zaznam);
    VlozitPosun(orientacniPosun[s], median[s], zaznam);
}

void VlozitPosun(Tvector& posuny, Tzaznam& median, const Tzaznam& zaznam)
{
    if (!posuny.empty()) {
        VlozitSerazene(posuny, zaznam.posun);
        median.posun = DolniMedian(posuny);
    } else {
        posuny.push_back(zaznam.posun);
        median = zaznam;
    }
}

bool TmaticeMereni::VratZaznamMedian(Tzaznam& zaznam, int poradi) const
{
    if (poradi < 0 || poradi >= static_cast<int>(median.size()) || median[poradi].poradi == 0) return false;
    zaznam = median[poradi];
    return true;
}

// ---------------------------------------------------------------- TmaticeSouradnice

TmaticeSouradnice::TmaticeSouradnice(int pocet)
{
    const std::size_t n = pocet > 0 ? static_cast<std::size_t>(pocet) : 0;
    X.assign(n, Tvector());
    Y.assign(n, Tvector());
    Z.assign(n, Tvector());
    median.assign(n, Tbod());
}

void TmaticeSouradnice::Index(int poradi) const
{
    if (poradi < 0 || poradi >= static_cast<int>(median.size()))
        throw std::out_of_range("point index outside the coordinate matrix");
}

void TmaticeSouradnice::PridejSouradnice(const Tsouradnice& souradnice)
{
    std::unordered_map<std::string, int> index;
    index.reserve(cislaBodu.size());
    for (std::size_t i = 0; i < cislaBodu.size(); ++i) index.emplace(cislaBodu[i], static_cast<int>(i));
    for (const Tbod& b : souradnice.bod) {
        if (!b.JePlny) continue;  // an empty record is no determination
        auto it = index.find(b.cislo);
        if (it != index.end() && it->second < static_cast<int>(median.size())) PridejBod(b, it->second);
    }
}

void TmaticeSouradnice::PridejBod(const Tbod& bod, int poradi)
{
    Index(poradi);
    X[poradi].push_back(bod.X);
    Y[poradi].push_back(bod.Y);
    Z[poradi].push_back(bod.Z);
    median[poradi] = bod;
}

void TmaticeSouradnice::VlozitBod(const Tbod& bod, int poradi)
{
    Index(poradi);
    if (!X[poradi].empty()) ZaraditBodDleVelikost(bod, poradi);
    else PridejBod(bod, poradi);
}

void TmaticeSouradnice::ZaraditBodDleVelikost(const Tbod& bod, int poradi)
{
    Index(poradi);
    VlozitSerazene(X[poradi], bod.X);
    VlozitSerazene(Y[poradi], bod.Y);
    VlozitSerazene(Z[poradi], bod.Z);
    median[poradi].X = DolniMedian(X[poradi]);
    median[poradi].Y = DolniMedian(Y[poradi]);
    median[poradi].Z = DolniMedian(Z[poradi]);
}

bool TmaticeSouradnice::VratBodMedian(Tbod& bod, int poradi) const
{
    if (poradi < 0 || poradi >= static_cast<int>(median.size()) || !median[poradi].JePlny) return false;
    bod = median[poradi];
    return true;
}

void TmaticeSouradnice::Median2Souradnice(Tsouradnice& souradnice) const
{
    souradnice.bod = median;
}
