#include "observations/Mereni.h"

#include "foundation/Funkce.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_map>

bool Tzaznam::JeOznacen() const
{
    for (bool k : kontrola)
        if (k) return true;
    return false;
}

// ---------------------------------------------------------------- bulk operations

void Tmereni::Velikost(int pocet)
{
    zaznam.resize(static_cast<size_t>(std::max(pocet, 0)));
}

void Tmereni::Clear()
{
    zaznam.clear();
    kontrola.fill(0);
}

void Tmereni::Kopiruj(const Tmereni& mereni)
{
    if (&mereni == this) return;
    zaznam = mereni.zaznam;
    kontrola = mereni.kontrola;
}

void Tmereni::PridejZaznam(const Tzaznam& zaznam_novy)
{
    zaznam.push_back(zaznam_novy);
}

void Tmereni::PridejPrazdnyZaznam()
{
    zaznam.emplace_back();
}

void Tmereni::VlozitZaznamNaPoradi(const Tzaznam& z, int poradi)
{
    if (poradi < 0 || poradi > Pocet())
        throw std::out_of_range("VlozitZaznamNaPoradi: index outside the list");
    zaznam.insert(zaznam.begin() + poradi, z);
}

void Tmereni::SmazZaznamDlePoradi(int poradi)
{
    if (poradi < 0 || poradi >= Pocet()) return;
    zaznam.erase(zaznam.begin() + poradi);
}

void Tmereni::VyprazdniZaznamDlePoradi(int poradi)
{
    if (poradi < 0 || poradi >= Pocet()) return;
    zaznam[poradi].Vyprazdnit();
}

void Tmereni::SmazPrazdneZaznamyNeradPoradi()
{
    std::erase_if(zaznam, [](const Tzaznam& z) { return !z.JePlny(); });
}

void Tmereni::SmazPrazdneZaznamy()
{
    SmazPrazdneZaznamyNeradPoradi();
    SeradPoradi();
}

bool Tmereni::SmazPrazdneZaznamyNaKonci()
{
    bool smazano = false;
    while (!zaznam.empty() && !zaznam.back().JePlny()) {
        zaznam.pop_back();
        smazano = true;
    }
    return smazano;
}

void Tmereni::SmazNezarazeneZaznamy()
{
    std::erase_if(zaznam, [](const Tzaznam& z) { return z.skupina == 0; });
    SeradPoradi();
}

bool Tmereni::SmazZaznamyBezDelky()
{
    bool vyprazdneno = false;
    for (auto& z : zaznam)
        if (!z.MaDelku()) {
            z.Vyprazdnit();
            vyprazdneno = true;
        }
    SmazPrazdneZaznamyNeradPoradi();
    return vyprazdneno;
}

void Tmereni::PridejMereni2(const Tmereni& mereni)
{
    if (&mereni == this) {
        const std::vector<Tzaznam> kopie = mereni.zaznam;
        zaznam.insert(zaznam.end(), kopie.begin(), kopie.end());
        return;
    }
    zaznam.insert(zaznam.end(), mereni.zaznam.begin(), mereni.zaznam.end());
}

void Tmereni::PridejMereni3(const Tmereni& noveMereni, int identifikator)
{
    // a copy only when noveMereni is this list (the loop below would read what it writes)
    std::vector<Tzaznam> kopie;
    if (&noveMereni == this) kopie = noveMereni.zaznam;
    const std::vector<Tzaznam>& nove = &noveMereni == this ? kopie : noveMereni.zaznam;
    SmazPrazdneZaznamyNaKonci();
    const int posun = PosledniPoradi();
    zaznam.reserve(zaznam.size() + nove.size());
    for (const auto& z : nove) {
        zaznam.push_back(z);
        zaznam.back().poradi += posun;
        zaznam.back().soubor = identifikator;
    }
}

void Tmereni::PridejMereni3(Tmereni&& noveMereni, int identifikator)
{
    if (&noveMereni == this) {
        PridejMereni3(static_cast<const Tmereni&>(noveMereni), identifikator);
        return;
    }
    SmazPrazdneZaznamyNaKonci();
    const int posun = PosledniPoradi();
    std::vector<Tzaznam>& nove = noveMereni.zaznam;
    std::size_t prvni = zaznam.size();
    if (zaznam.empty()) {
        // the usual case of a first file: its records become the list without a copy
        zaznam.swap(nove);
        prvni = 0;
    } else {
        zaznam.reserve(zaznam.size() + nove.size());
        std::move(nove.begin(), nove.end(), std::back_inserter(zaznam));
    }
    for (std::size_t i = prvni; i < zaznam.size(); ++i) {
        zaznam[i].poradi += posun;
        zaznam[i].soubor = identifikator;
    }
    noveMereni.Clear();
}

void Tmereni::SeradPoradi()
{
    int cislo = 0;
    int predchozi = 0;
    bool prvni = true;
    for (auto& z : zaznam) {
        if (!z.JePlny()) continue;
        if (prvni || z.poradi != predchozi) {
            ++cislo;
            prvni = false;
        }
        predchozi = z.poradi;
        z.poradi = cislo;
    }
}

int Tmereni::SkupinaDlePoradi()
{
    int cislo = 0;
    for (size_t i = 0; i < zaznam.size(); ++i) {
        if (i == 0 || zaznam[i].poradi != zaznam[i - 1].poradi) ++cislo;
        zaznam[i].skupina = cislo;
    }
    return Pocet();
}

void Tmereni::PosunZaznam(int& poradi, bool smer)
{
    if (poradi < 0 || poradi >= Pocet()) return;
    const int soused = smer ? poradi - 1 : poradi + 1;
    if (soused < 0 || soused >= Pocet() || !zaznam[soused].JePlny()) return;
    std::swap(zaznam[poradi], zaznam[soused]);
    poradi = soused;
}

void Tmereni::PosunZaznamStanovisko(int& poradi, bool smer)
{
    if (poradi < 0 || poradi >= Pocet()) return;
    const int soused = smer ? poradi - 1 : poradi + 1;
    if (soused < 0 || soused >= Pocet() || !zaznam[soused].JePlny()) return;
    if (zaznam[soused].poradi != zaznam[poradi].poradi) return;
    std::swap(zaznam[poradi], zaznam[soused]);
    poradi = soused;
}

void Tmereni::Sort(int velicina)
{
    auto podle = [this](auto klic) {
        std::stable_sort(zaznam.begin(), zaznam.end(),
                         [&](const Tzaznam& a, const Tzaznam& b) { return klic(a) < klic(b); });
    };
    switch (velicina) {
    case 1: podle([](const Tzaznam& z) { return z.soubor; }); break;
    case 2: podle([](const Tzaznam& z) { return z.poradi; }); break;
    case 3: podle([](const Tzaznam& z) { return z.skupina; }); break;
    case 4:  // face I records gather in front
        std::stable_sort(zaznam.begin(), zaznam.end(),
                         [](const Tzaznam& a, const Tzaznam& b) { return a.poloha && !b.poloha; });
        break;
    case 5:
        std::stable_sort(zaznam.begin(), zaznam.end(),
                         [](const Tzaznam& a, const Tzaznam& b) { return CisloBoduMensi(a.cislo_stn, b.cislo_stn); });
        break;
    case 6:
        std::stable_sort(zaznam.begin(), zaznam.end(),
                         [](const Tzaznam& a, const Tzaznam& b) { return CisloBoduMensi(a.cislo_cil, b.cislo_cil); });
        break;
    case 7: podle([](const Tzaznam& z) { return z.vyska_stn; }); break;
    case 8: podle([](const Tzaznam& z) { return z.vyska_cil; }); break;
    case 9: podle([](const Tzaznam& z) { return z.delka; }); break;
    case 10: podle([](const Tzaznam& z) { return z.smer; }); break;
    case 11: podle([](const Tzaznam& z) { return z.zenit; }); break;
    case 12: podle([](const Tzaznam& z) { return z.sig_delka; }); break;
    case 13: podle([](const Tzaznam& z) { return z.sig_smer; }); break;
    case 14: podle([](const Tzaznam& z) { return z.sig_zenit; }); break;
    case 15: podle([](const Tzaznam& z) { return z.vaha_delka; }); break;
    case 16: podle([](const Tzaznam& z) { return z.vaha_smer; }); break;
    case 17: podle([](const Tzaznam& z) { return z.vaha_zenit; }); break;
    case 18: podle([](const Tzaznam& z) { return z.smernik; }); break;
    case 19: podle([](const Tzaznam& z) { return z.posun; }); break;
    case 20: podle([](const Tzaznam& z) { return z.sig_posun; }); break;
    default: break;
    }
}

void Tmereni::ExportujMereniDleStanoviska(Tmereni& mereniStanovisko, int poradi) const
{
    std::vector<Tzaznam> vyber;
    for (const auto& z : zaznam)
        if (z.poradi == poradi) vyber.push_back(z);
    mereniStanovisko.zaznam = std::move(vyber);
}

void Tmereni::KopirovatSmerodatneOdchylky(const Tmereni& vstup)
{
    for (auto& z : zaznam) {
        if (z.iPrvni < 0 || z.iPrvni >= vstup.Pocet()) continue;
        const Tzaznam& zdroj = vstup.zaznam[z.iPrvni];
        z.sig_delka = zdroj.sig_delka;
        z.sig_smer = zdroj.sig_smer;
        z.sig_zenit = zdroj.sig_zenit;
    }
}

void Tmereni::VyprazdnitSmerodatneOdchylky()
{
    for (auto& z : zaznam) z.VyprazdnitSmerodatneOdchylky();
}

void Tmereni::JeZkontrolovanoNastavit(bool prepinac)
{
    for (auto& z : zaznam) z.jeZkontrolovano = prepinac;
}

int Tmereni::PoradiBoduPriradit(std::vector<std::string>& strList)
{
    strList.clear();
    std::unordered_map<std::string, int> pozice;
    auto najdiNeboPridej = [&](const std::string& cislo) {
        auto [it, nove] = pozice.try_emplace(cislo, static_cast<int>(strList.size()));
        if (nove) strList.push_back(cislo);
        return it->second;
    };
    const int posledni = PosledniPoradi();
    int hledatOd = 0;
    for (int s = 1; s <= posledni; ++s) {
        int pocatek = -1, konec = -1;
        int dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, hledatOd);
        if (pocatek < 0) dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, 0);
        if (pocatek < 0) continue;
        hledatOd = dalsi;
        const int iStn = najdiNeboPridej(zaznam[pocatek].cislo_stn);
        for (int i = pocatek; i <= konec; ++i) {
            zaznam[i].iStn = iStn;
            zaznam[i].iCil = najdiNeboPridej(zaznam[i].cislo_cil);
        }
    }
    return static_cast<int>(strList.size());
}

// ---------------------------------------------------------------- queries

int Tmereni::NejvetsiPoradi() const
{
    int m = 0;
    for (const auto& z : zaznam) m = std::max(m, z.poradi);
    return m;
}

int Tmereni::NejvetsiSkupina() const
{
    int m = 0;
    for (const auto& z : zaznam) m = std::max(m, z.skupina);
    return m;
}

int Tmereni::PosledniPoradi() const
{
    for (auto it = zaznam.rbegin(); it != zaznam.rend(); ++it)
        if (it->poradi > 0) return it->poradi;
    return 0;
}

int Tmereni::PocetPlnychZaznamu() const
{
    return static_cast<int>(std::count_if(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.JePlny(); }));
}

int Tmereni::PocetPraznychZaznamu() const
{
    return Pocet() - PocetPlnychZaznamu();
}

int Tmereni::PocetZaznamuSDelkou() const
{
    return static_cast<int>(std::count_if(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.MaDelku(); }));
}

int Tmereni::PocetZaznamuBezDelky() const
{
    return Pocet() - PocetZaznamuSDelkou();
}

int Tmereni::PocetOdlehlyhHodnot() const
{
    int n = 0;
    for (const auto& z : zaznam) n += int(z.delka_JeOdlehla) + int(z.smer_Jeodlehla) + int(z.zenit_JeOdlehla);
    return n;
}

int Tmereni::PocetZaznamuSPolohou(bool poloha) const
{
    return static_cast<int>(std::count_if(zaznam.begin(), zaznam.end(),
                                          [&](const Tzaznam& z) { return z.JePlny() && z.poloha == poloha; }));
}

int Tmereni::PocetRazazenychZaznamuDoSkupin() const
{
    return static_cast<int>(std::count_if(zaznam.begin(), zaznam.end(),
                                          [](const Tzaznam& z) { return z.JePlny() && z.JeVeSkupine(); }));
}

bool Tmereni::ExistujeRazazenyZaznamDoSkupiny() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.JePlny() && z.JeVeSkupine(); });
}

bool Tmereni::ExistujeNezarazenyZaznamDoSkupiny() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.JePlny() && !z.JeVeSkupine(); });
}

bool Tmereni::ExistujePlnyZaznam() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.JePlny(); });
}

bool Tmereni::ObsahujePrazneZaznamy() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return !z.JePlny(); });
}

bool Tmereni::ObsahujeZaznamyBezDelky() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return !z.MaDelku(); });
}

bool Tmereni::JeMerenaDelka() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const Tzaznam& z) { return z.MaDelku(); });
}

bool Tmereni::JeMerenaDelkaNaStanovisku(int poradi, Tzaznam& z, int& index) const
{
    for (int i = 0; i < Pocet(); ++i)
        if (zaznam[i].poradi == poradi && zaznam[i].MaDelku()) {
            z = zaznam[i];
            index = i;
            return true;
        }
    z.Vyprazdnit();
    index = -1;
    return false;
}

int Tmereni::PoradiPrvnihoZaznamuSCisemSouboru(int cisloSouboru) const
{
    for (int i = 0; i < Pocet(); ++i)
        if (zaznam[i].soubor == cisloSouboru) return i;
    return -1;
}

int Tmereni::PocetStanovisekSNeodehlymiHodnotami() const
{
    Tmereni kopie;
    kopie.Kopiruj(*this);
    kopie.SmazPrazdneZaznamyNeradPoradi();
    for (auto& z : kopie.zaznam)
        if (z.smer_Jeodlehla) z.Vyprazdnit();
    kopie.SmazPrazdneZaznamy();
    return kopie.PosledniPoradi();
}

int Tmereni::IndexyZaznamuDleStanoviska(int& pocatek, int& konec, int poradi, int pocatekProhledavani) const
{
    const int n = Pocet();
    int i = std::max(pocatekProhledavani, 0);
    while (i < n && zaznam[i].poradi != poradi) ++i;
    if (i >= n) return n;
    pocatek = i;
    while (i < n && zaznam[i].poradi == poradi) ++i;
    konec = i - 1;
    return i;
}

int Tmereni::IndexyZaznamuDleSkupiny(int& pocatek, int& konec, int poradiStanoviska, int poradiSkupiny,
                                     int pocatekProhledavani) const
{
    const int n = Pocet();
    auto patri = [&](int i) { return zaznam[i].poradi == poradiStanoviska && zaznam[i].skupina == poradiSkupiny; };
    int i = std::max(pocatekProhledavani, 0);
    while (i < n && !patri(i)) ++i;
    if (i >= n) return n;
    pocatek = i;
    while (i < n && patri(i)) ++i;
    konec = i - 1;
    return i;
}

void Tmereni::IndexyZaznamuVsechStanovisek(Tmereni& indexy) const
{
    indexy.Clear();
    const int posledni = PosledniPoradi();
    int hledatOd = 0;
    for (int s = 1; s <= posledni; ++s) {
        int pocatek = -1, konec = -1;
        int dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, hledatOd);
        if (pocatek < 0) dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, 0);
        if (pocatek < 0) continue;
        hledatOd = dalsi;
        Tzaznam z;
        z.soubor = s;
        z.cislo_stn = zaznam[pocatek].cislo_stn;
        z.poradi = pocatek;
        z.skupina = konec;
        indexy.PridejZaznam(z);
    }
}

void Tmereni::IndexyZaznamuVsechStanovisekVector(std::vector<int>& indexy) const
{
    const int posledni = PosledniPoradi();
    indexy.assign(static_cast<size_t>(posledni) + 1, 0);
    int hledatOd = 0;
    for (int s = 1; s <= posledni; ++s) {
        int pocatek = -1, konec = -1;
        const int dalsi = IndexyZaznamuDleStanoviska(pocatek, konec, s, hledatOd);
        if (pocatek < 0) {
            indexy[s - 1] = hledatOd;  // a station number that does not occur: an empty range
            continue;
        }
        indexy[s - 1] = pocatek;
        hledatOd = dalsi;
    }
    indexy[posledni] = hledatOd;
}
