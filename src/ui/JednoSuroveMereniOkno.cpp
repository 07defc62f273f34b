#include "ui/JednoSuroveMereniOkno.h"

#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "foundation/Nastaveni.h"
#include "observations/Mereni.h"
#include "shell/Jadro.h"
#include "shell/PrikazySeznam.h"
#include "shell/PrikazySurovaData.h"

TForm5::TForm5(Tjadro& j, Tvyber& v, QWidget* parent) : TeditorZaznamu(j, parent), vyber(v)
{
    setObjectName("Form5");
    rezim = std::clamp<int>(jadro.nastaveni->okno.suroveMereni, 1, 3);
    std::vector<TpoleEditoru> pole = {
        {[](const Tjazyk& t) { return t.popis.poradi; }, Tjednotka::cele},
        {[](const Tjazyk& t) { return t.popis.cisloSTN; }, Tjednotka::text},
        {[](const Tjazyk& t) { return t.popis.vyskaSTN; }, Tjednotka::delka},
        {[](const Tjazyk& t) { return t.popis.cisloCIL; }, Tjednotka::text},
        {[](const Tjazyk& t) { return t.popis.vyskaCIL; }, Tjednotka::delka},
        {[](const Tjazyk& t) { return t.popis.smer; }, Tjednotka::uhel},
        {[](const Tjazyk& t) { return t.popis.zenit; }, Tjednotka::uhel},
        {[](const Tjazyk& t) { return t.popis.delka; }, Tjednotka::delka},
    };
    const int r = rezim;
    Nastavit(
        pole,
        [r](const Tjazyk& t) {
            return r == 1 ? t.nadpis.vlozitStanovisko : r == 2 ? t.nadpis.vlozitMereni : t.nadpis.upravitMereni;
        },
        [this](std::vector<bool>& ro) {
            std::array<bool, 8> a{};
            const TradkyEditoru h = NaplnitEditorSurovych(*jadro.mereniSurova, vyber, rezim, *jadro.nastaveni, a);
            ro.assign(a.begin(), a.end());
            return std::vector<std::string>(h.begin(), h.end());
        },
        [this](const std::vector<std::string>& h) {
            TradkyEditoru r{};
            for (size_t i = 0; i < r.size() && i < h.size(); ++i) r[i] = h[i];
            const auto ok = PlatnostEditoruSurovych(r, rezim);
            return std::vector<bool>(ok.begin(), ok.end());
        },
        [this](const std::vector<std::string>& h) {
            TradkyEditoru r{};
            for (size_t i = 0; i < r.size() && i < h.size(); ++i) r[i] = h[i];
            jadro.ZobrazitZpracovani(true);
            const bool ok = ZapsatEditorSurovych(*jadro.mereniSurova, vyber, rezim, r, *jadro.nastaveni);
            if (ok) {
                ObnovitSurovaMereni(jadro);
                jadro.info->jeAnalyzaSurovaMereni = false;
            }
            jadro.ZobrazitZpracovani(false);
            return ok;
        });
}
