#pragma once
// Every user setting of the program in one object, with its factory values and the
// ranges a setting must lie in. Reals are held in internal units (radians, metres)
// whatever the display units in `jednotky` say.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Typy.h"

// Display units.
struct Tjednotky {
    std::uint8_t uhel = 0;              // 0 rad (mrad), 1 gon (mgon), 2 deg (mdeg), 3 D.MMSS (arc seconds)
    std::uint8_t delka = 0;             // distances: 0 m (mm), 1 ft (points of 1/864 ft)
    std::uint8_t souradnice = 0;        // coordinates: codes as `delka`
    bool souradnicovySystem = false;    // true geodetic, false mathematical
    std::uint8_t poradiSouradnice = 0;  // 0 "XYZ", 1 "YXZ"
    bool operator==(const Tjednotky&) const = default;
};

// Decimals shown for a value and for its standard deviation.
struct Tzaokrouhleni {
    std::uint8_t hodnota = 0;
    std::uint8_t odchylka = 0;
    bool operator==(const Tzaokrouhleni&) const = default;
};

struct Tpresnost {
    Tzaokrouhleni uhel;
    Tzaokrouhleni delka;
    Tzaokrouhleni souradnice;
    std::uint8_t meritko = 0;  // decimals of scale factors
    bool operator==(const Tpresnost&) const = default;
};

// Mode selectors written by a command just before it opens a shared window.
struct Tokno {
    std::uint8_t suroveMereni = 0;
    std::uint8_t polohaDalekohledu = 0;
    std::uint8_t souradnice = 0;
    std::uint8_t odlehleHodnotyVyrovnani = 0;
    std::uint8_t odlehleHodnotyTransformace = 0;
    std::uint8_t vyrovnaneSouradniceTransformace = 0;
    std::uint8_t vyrovnaneMereni = 0;
    std::uint8_t vyrovnanyOrientPosun = 0;
    std::uint8_t vypocetVnitrniPresnosti = 0;
    std::uint8_t vypocetVnejsiPresnosti = 0;
    std::uint8_t elipsoidChyb = 0;
    std::uint8_t souradniceVstup = 0;
    std::uint8_t odchylkyVstup = 0;
    std::uint8_t kovariancniMatice = 0;
    std::uint8_t bodyVstup = 0;
    std::uint8_t grafika = 0;
    std::uint8_t doplnek = 0;
    std::uint8_t protokol = 0;
    std::uint8_t atributyVyberu = 0;
    bool operator==(const Tokno&) const = default;
};

// Display, check and outlier switches.
struct Tprepinac {
    bool zobrazPolohu = false;
    bool zobrazSkupinu = false;
    bool kontrolaHodnot = false;
    bool kontrolaRozdilPoloh = false;
    bool kontrolaRozdilSkupin = false;
    bool kontrolaVSE = false;
    bool prehledChyb = false;
    bool zachovatSouradnice = false;
    bool vylucovatSmer = false;
    bool vylucovatZenit = false;
    bool vylucovatDelka = false;
    bool vylucovatDoplnekDelka = false;
    bool vylucovatDoplnekSmernik = false;
    bool vylucovatDoplnekPrevyseni = false;
    bool vylucovatDoplnekProvazeni = false;
    bool vylucovatX = false;
    bool vylucovatY = false;
    bool vylucovatZ = false;
    bool operator==(const Tprepinac&) const = default;
};

// One set of limits; each instance uses only some of the fields.
struct Tmez {
    real rozdil_delka = 0;
    real rozdil_smer = 0;
    real rozdil_zenit = 0;
    real rozdil_prevyseni = 0;
    real rozdil_provazeni = 0;
    real hodnota_delka = 0;
    real hodnota_vyskaSTN = 0;
    real hodnota_vyskaCIL = 0;
    real hodnota_prevyseni = 0;
    real hodnota_polomerMin = 0;
    real hodnota_polomerMax = 0;
    real hodnota_zkresleniMin = 0;
    real hodnota_zkresleniMax = 0;
    real hodnota_hladinaMin = 0;
    real hodnota_hladinaMax = 0;
    bool operator==(const Tmez&) const = default;
};

// Parameters of the network adjustment (and, in `transformace`, of the transformation,
// where the three given deviations are those of the identical-point coordinates X, Y, Z in metres).
struct Tvyrovnani {
    real odchylka_zadanaSmer = 0;
    real odchylka_zadanaZenit = 0;
    real odchylka_zadanaDelka = 0;
    real odchylkaJednotkovaApriorni = 0;
    std::uint8_t typVah = 0;         // 1 internal, 2 external, 3 given accuracy
    real rozikoOdlehlost = 0;        // significance level of the outlier tests
    std::uint8_t typOdhadu = 0;      // robust weight function, 1 "Huber" .. 12 "L1/L2 Norm"
    bool vylucovatOdlehle = false;
    std::uint8_t maxPocetIteraci = 0;
    real maxZmenaVahy = 0;           // convergence limit of the robust weights
    real maxPrirustek = 0;           // convergence limit of the increments (m; rad for the transformation)
    bool operator==(const Tvyrovnani&) const = default;
};

// A-priori standard deviations of the supplementary observations.
struct Tdoplnek {
    real odchylka_smernik = 0;    // rad
    real odchylka_delka = 0;      // m
    real odchylka_prevyseni = 0;  // m
    real odchylka_provazeni = 0;  // m
    bool operator==(const Tdoplnek&) const = default;
};

// Which clipboards hold data.
struct Tschranka {
    bool suroveMereni_existuje = false;
    bool souradnice_existuje = false;
    bool mereniDoplnek_existuje = false;
    bool operator==(const Tschranka&) const = default;
};

struct TredukceMereni {
    real polomerRefPlochy = 0;     // m, radius of the reference sphere
    real zakladniZkresleni = 0;    // basic scale distortion
    std::uint8_t typHladiny = 0;   // 0 zero level, 1 mean level of the network, 2 level `vyskaHladiny`
    real vyskaHladiny = 0;         // m
    bool operator==(const TredukceMereni&) const = default;
};

// Drawing options; the indices point into the lists of the graphics window.
struct Tgrafika {
    std::uint8_t barvaFixBod = 0;
    std::uint8_t barvaVyrBod = 0;
    std::uint8_t barvaMereni = 0;
    std::uint8_t barvaElipsa = 0;
    std::uint8_t barvaPozadi = 0;
    bool kreslitBod = false;
    bool kreslitMereniLinie = false;
    bool kreslitMereniPopis = false;
    bool kreslitElipsa = false;
    bool kreslitOsa = false;
    bool kreslitMeritko = false;
    std::uint8_t tloustkaBod = 0;
    std::uint8_t tloustkaMereni = 0;
    std::uint8_t tloustkaElipsa = 0;
    std::uint8_t tloustkaOsa = 0;
    std::uint8_t tloustkaMeritko = 0;
    std::int16_t textFont = 0;       // index into the system font list, -1 the default font
    std::uint8_t textVelikost = 0;
    std::uint8_t textRez = 0;        // 0 normal, 1 bold
    std::uint8_t krizek = 0;
    std::uint8_t krouzek = 0;
    std::uint8_t zvetseniElipsa = 0;
    bool presnost = false;           // true a-priori, false a-posteriori error ellipses
    bool operator==(const Tgrafika&) const = default;
};

// Reliability of the adjusted network (not stored in the project file: a project keeps its
// settings lines as they are, and these fields take their factory values when it is opened).
struct TnastaveniSpolehlivosti {
    real alfa0 = 0;                  // significance level of the reliability and the global test
    real beta0 = 0;                  // power of the test against the minimal detectable bias
    real mezSlaba = 0;               // redundancy number below which an observation is weakly checked
    std::uint8_t vnejsi = 0;         // external reliability: 0 never, 1 always, 2 up to vnejsiMaxNeznamych
    // One solve per observation: measured, it costs less than the adjustment itself only for
    // small networks (1000 points: 36 s against 4 s), hence the factory value of 150 unknowns.
    std::int32_t vnejsiMaxNeznamych = 0;
    bool operator==(const TnastaveniSpolehlivosti&) const = default;
};

// A range-checked setting: its field path, its current value and its bounds.
// Codes have a closed range (dolni <= x <= horni), reals an open one (dolni < x < horni).
struct TrozsahPolozky {
    std::string polozka;   // field path as written in C++, e.g. "mezPoloha.rozdil_delka"
    real hodnota = 0;
    real dolni = 0;
    real horni = 0;
    bool jeOtevreny = false;

    bool JeUvnitr() const
    {
        // written so that a NaN is never inside
        return jeOtevreny ? (dolni < hodnota && hodnota < horni) : (dolni <= hodnota && hodnota <= horni);
    }
};

class Tnastaveni {
public:
    // File type last chosen in each open or save window (index into the window's filter).
    struct Tsoubor {
        std::uint8_t typSuroveMereni = 0;  // 0 ".mtx", 1 ".asc"
        std::uint8_t typSouradnice = 0;    // 0 XYZ, 1 YXZ
        std::uint8_t typProjekt = 0;
        std::uint8_t typMeritko = 0;
        std::uint8_t typDoplnek = 0;
        std::uint8_t typProtokol = 0;
        std::uint8_t typGrafika = 0;       // 0 PNG, 1 BMP, 2 JPEG, 3 DXF
        std::uint8_t typEtapa = 0;
        bool operator==(const Tsoubor&) const = default;
    };

    // Report sections switched on. The codes: *Meritko 0 with, 1 without scale factors;
    // *Odchyl 0 with, 1 without standard deviations; *Presnost 0 a-priori, 1 a-posteriori, 2 both.
    struct Tprotokol {
        bool suroveMereni = false;
        bool rozdilPoloh = false;
        bool prumerPoloh = false;
        bool prumerSkupin = false;
        bool mereniKamen = false;
        bool bodyFix = false;
        std::uint8_t bodyFixMeritko = 0;
        bool sourPredVyr = false;
        std::uint8_t sourPredVyrMeritko = 0;
        bool merPredVyr = false;
        std::uint8_t merPredVyrOdchyl = 0;
        bool vnitrniPresnost = false;
        bool vnejsiPresnost = false;
        bool infoVyr = false;
        bool sourVyr = false;
        std::uint8_t sourVyrPresnost = 0;
        bool elipsVyr = false;
        std::uint8_t elipsVyrPresnost = 0;
        bool odlehleVyr = false;
        bool merVyr = false;
        std::uint8_t merVyrPresnost = 0;
        bool bodyIdentTrans1 = false;
        std::uint8_t bodyIdentTrans1Odchyl = 0;
        bool infoBodyIdent = false;
        bool infoTransKlic1 = false;
        bool sourVyrTrans = false;
        std::uint8_t sourVyrTransPresnost = 0;
        bool odlehleTrans = false;
        bool sourTrans1 = false;
        std::uint8_t sourTrans1Presnost = 0;
        bool elipTrans1 = false;
        std::uint8_t elipTrans1Presnost = 0;
        bool bodyIdentTrans2 = false;
        bool infoTransKlic2 = false;
        bool sourTrans2 = false;
        std::uint8_t sourTrans2Presnost = 0;
        bool elipTrans2 = false;
        std::uint8_t elipTrans2Presnost = 0;
        // Not stored in the project file (off whenever a project is opened): the reliability
        // of the network after the adjusted observations.
        bool spolehlivostVyr = false;

        // Whether a part of the report has any section switched on.
        bool JeCastSurovaMereni() const;
        bool JeCastPredVyrovnanim() const;
        // The outlier section counts only when the adjustment rejected outliers.
        bool JeCastVyrovnani(bool jsouOdlehle) const;
        // The outlier section counts only when outliers among identical points were rejected.
        bool JeCastTransformaceVyrovnani(bool jsouOdlehle) const;
        bool JeCastTransformacePrevod() const;

        bool operator==(const Tprotokol&) const = default;
    };

    Tjednotky jednotky;
    Tpresnost presnost;
    Tsoubor souborVstup;
    Tsoubor souborVystup;
    Tokno okno;
    std::uint8_t typJazyk = 0;  // 0 Czech, 1 English
    Tprepinac prepinac;
    Tmez mezPoloha;       // difference of the two telescope faces
    Tmez mezSkupina;      // difference between sets
    Tmez mezProtismer;    // difference of forward and back observations
    Tmez mezZeSouradnic;  // measured minus computed from coordinates
    Tmez mezHodnota;      // greatest admissible measured values
    Tmez zrcadleni;       // constant offsets added when a face is mirrored
    Tvyrovnani vyrovnani;
    Tvyrovnani transformace;
    Tdoplnek doplnek;
    Tschranka schranka;
    TredukceMereni redukceMereni;
    std::uint8_t pocetVlaknaVse = 0;  // worker threads of the adjustment
    Tmez mezMaxVstup;                 // bounds of the other limits; always the factory values
    Tgrafika grafika;
    Tprotokol protokol;
    TnastaveniSpolehlivosti spolehlivost;

    // Factory values (the window selectors and the clipboard flags are left as they are).
    void Default();

    // Every switch of `prepinac` to `vstup`.
    void Nastavitprepinac(bool vstup);
    // The four check switches to `vstup`.
    void NastavitPrepinaceKontrola(bool vstup);
    // Any outlier rejection among the network observations is on.
    bool VylucovatOdlehle() const;
    // Any outlier rejection among the identical-point coordinates is on.
    bool VylucovatOdlehleTrans() const;

    // Every range-checked field with its current value and its bounds, in the order
    // of the check. Bounds that depend on `mezMaxVstup` use its current values.
    std::vector<TrozsahPolozky> RozsahyPolozek() const;
    // The ranges of the reliability settings (kept apart: they are not stored in a project,
    // so the check of a project's settings does not see them). JePolozkaPlatna checks them.
    std::vector<TrozsahPolozky> RozsahySpolehlivosti() const;
    // All fields lie in their ranges.
    bool JePlatne() const;
    // As above; when false, `chybnaPolozka` names the first field out of range.
    bool JePlatne(std::string& chybnaPolozka) const;
    // The named field lies in its range (true for fields without a range).
    bool JePolozkaPlatna(const std::string& polozka) const;

    bool operator==(const Tnastaveni&) const = default;
};
