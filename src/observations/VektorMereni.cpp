#include "observations/VektorMereni.h"

#include <algorithm>

void TvektorMereni::Velikost(int pocet)
{
    zaznam.resize(static_cast<size_t>(std::max(pocet, 0)));
}

void TvektorMereni::Kopiruj(const TvektorMereni& mereni)
{
    if (&mereni == this) return;
    zaznam = mereni.zaznam;
}

int TvektorMereni::PocetPlnychZaznamu() const
{
    return static_cast<int>(std::count_if(zaznam.begin(), zaznam.end(), [](const auto& v) { return v.jePlny; }));
}

bool TvektorMereni::ExistujePlnyZaznam() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const auto& v) { return v.jePlny; });
}

bool TvektorMereni::ExistujeOdlehlyZaznam() const
{
    return std::any_of(zaznam.begin(), zaznam.end(), [](const auto& v) { return v.jePlny && v.jeOdlehly; });
}

int TvektorMereni::NejvetsiPoradiPosunu() const
{
    int m = 0;
    for (const auto& v : zaznam) m = std::max(m, v.poradiPosun);
    return m;
}

int TvektorMereni::PosledniPoradi() const
{
    for (auto it = zaznam.rbegin(); it != zaznam.rend(); ++it)
        if (it->poradi > 0) return it->poradi;
    return 0;
}

int TvektorMereni::IndexyZaznamuDleStanoviska(int& pocatek, int& konec, int poradi, int pocatekProhledavani) const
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

namespace {

void SpolecnaPole(TmerenaVelicina& v, const Tzaznam& z, int typ, int g)
{
    v.typ = typ;
    v.poradi = g;
    v.skupina = z.skupina;
    v.cislo_stn = z.cislo_stn;
    v.cislo_cil = z.cislo_cil;
    v.oprava = v.normOprava = v.mezniOprava = v.odchylkaOprava = -1;
    v.jePlny = true;
}

}  // namespace

void ZaznamNaDelku(TmerenaVelicina& v, const Tzaznam& z, int g)
{
    SpolecnaPole(v, z, 1, g);
    v.hodnota = z.delka;
    v.odchylka = z.sig_delka;
    v.vaha = z.vaha_delka;
    v.smernik = v.posun = v.odchylkaPosun = -1;
    v.poradiPosun = 0;
    v.zkresleni = z.zkresleniDelky;
}

void ZaznamNaZenit(TmerenaVelicina& v, const Tzaznam& z, int g)
{
    SpolecnaPole(v, z, 3, g);
    v.hodnota = z.zenit;
    v.odchylka = z.sig_zenit;
    v.vaha = z.vaha_zenit;
    v.smernik = v.posun = v.odchylkaPosun = -1;
    v.poradiPosun = 0;
    v.zkresleni = z.zkresleniDelky;
}

void ZaznamNaSmer(TmerenaVelicina& v, const Tzaznam& z, int g)
{
    SpolecnaPole(v, z, 2, g);
    v.hodnota = z.smer;
    v.odchylka = z.sig_smer;
    v.vaha = z.vaha_smer;
    v.smernik = z.smernik;
    v.posun = z.posun;
    v.odchylkaPosun = z.sig_posun;
    v.poradiPosun = g;
}

void ZaznamNaDoplnek(TmerenaVelicina& v, const Tzaznam& z, int g, int k)
{
    SpolecnaPole(v, z, k, g);
    v.skupina = -1;
    v.hodnota = z.delka;
    v.odchylka = z.sig_delka;
    v.vaha = -1;
    v.smernik = v.posun = v.odchylkaPosun = -1;
    v.poradiPosun = 0;
    v.zkresleni = z.zkresleniDelky;
    v.iStn = z.iStn;
    v.iCil = z.iCil;
}
