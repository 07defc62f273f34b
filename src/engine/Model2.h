#pragma once
// The least-squares adjustment of a three-dimensional terrestrial network.
//
// Gauss-Newton iterations over the observation equations (Rovnice.h): the normal equations
// are assembled by worker threads (Vlakna.h) and solved by the cascade LDLT -> LU -> SVD;
// the coordinates of the determined points are updated until the largest increment falls
// below the limit. A network whose datum is not given by its fixed points gets Lagrange
// condition rows (rotation about the vertical, translation, scale) bordering the normal
// matrix. The same object runs the robust re-weighting (Robustni.cpp), the outlier rejection
// (Odlehle.cpp) and the accuracy evaluation (Vyhodnoceni.cpp).
//
// Unknowns: X, Y, Z of each determined point in point-list order, then the orientation of
// every station (ordinal g at pocetSouradnicUrcovanych + g - 1), then the condition rows.
// Observations: slope distances, directions, zenith angles, supplementary distances,
// bearings, height differences, plumbing (X equations, then Y equations).
//
// Every operation that can fail returns false; an arithmetic fault is a failure, never a
// value in a result.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "checks/VektorDoplnek.h"
#include "engine/Matice.h"
#include "engine/RidkyRozklad.h"
#include "foundation/Typy.h"
#include "observations/VektorMereni.h"
#include "points/Souradnice.h"

class Tmereni;
class Tnastaveni;

// The one place that decides between the dense and the sparse normal equations: true when
// a system of n = unknowns + conditions is solved faster on the sparse path (set by
// measurement, see benchmarks/bench_vyrovnani.cpp).
bool JeRidkaCesta(int32_t n);
// The largest system the dense solvers still take when the sparse factorisation fails
// (the dense matrix needs 16 n^2 bytes and LU / SVD grow as n^3).
bool HustaCestaVejde(int32_t n);
class TdoplnkoveMereni;
class Tvahy;

// Adds the wall-clock and processor seconds of its lifetime to two counters (the figures of
// the benchmarks).
class TstopkyModelu {
public:
    TstopkyModelu(double& sekundy, double& procesor)
        : sekundy_(sekundy), procesor_(procesor), start_(std::chrono::steady_clock::now()), cpu_(std::clock())
    {
    }
    ~TstopkyModelu()
    {
        sekundy_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        procesor_ += static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
    }
    TstopkyModelu(const TstopkyModelu&) = delete;
    TstopkyModelu& operator=(const TstopkyModelu&) = delete;

private:
    double& sekundy_;
    double& procesor_;
    std::chrono::steady_clock::time_point start_;
    std::clock_t cpu_;
};

class Tmodel2 {
public:
    TvektorMereni smer;
    TvektorMereni zenit;
    TvektorMereni delka;
    TvektorMereni posun;                 // adjusted orientation per station (evaluation)
    TindexVector indexSmer, indexZenit, indexDelka;
    TvektorDoplnek doplnek;
    Tsouradnice souradnice;              // determined points first, then fixed points
    real odchylkaJednotkovaAprior = -1;
    real odchylkaJednotkovaAposterior = -1;
    Tsparse maticePlanuSparse;
    Tmatrix maticeATPA;
    Tvector vektorATPL;
    TindexVector indexVlakna;
    TindexVector indexVlakna2;
    TindexVector indexLU;
    Tvector vektorUloziste;              // weights of the next assembly (a-priori x robust factor)
    Tmatrix maticeUloziste1, maticeUloziste2;
    Tvector vektorOprav;
    Tvector diagonalaVah;
    Tvector vektorRobustnichZmen;
    Tvector vektorRedukovanychMereni;
    Tvector vektorPrirustku;
    real kvantil = -1;
    int32_t typOdhadu = -1;
    int32_t maxPocetIteraci = -1;
    real maxZmenaVahy = -1;
    real maxPrirustek = -1;
    int32_t pocetIteraci = -1;
    real zmenaVahy = -1;
    real prirustek = -1;
    std::string kovariancniMaticeStr;
    std::string kovariancniMaticeMereniStr;
    int32_t pocetSmer = -1, pocetZenit = -1, pocetDelka = -1;
    int32_t pocetSmerOdlehly = -1, pocetZenitOdlehly = -1, pocetDelkaOdlehly = -1;
    int32_t pocetMereni = -1;
    int32_t pocetSouradnic = -1;
    int32_t pocetSouradnicUrcovanych = -1;
    int32_t pocetSouradnicFixnich = -1;
    int32_t pocetPosunu = -1;
    int32_t pocetNeznamych = -1;
    int32_t pocetNadbytecnych = -1;
    int32_t pocetPodminek = -1;
    int32_t pocetVlakno = -1;
    int32_t pocetVlaknoHotovo = -1;
    bool jeVlaknoHotovo = false;
    bool jeFix = false;
    bool jeMerenaDelka = false;
    int32_t typFixace = -1;
    bool probehloVycovaniOdlehlych = false;

    // Seconds spent since loading in the assembly of the normal equations, in the solves
    // (factorisations included) and in the covariance; for the benchmarks.
    struct Tcasy {
        double sestaveni = 0, reseni = 0, kovariance = 0;
        double cpuSestaveni = 0, cpuReseni = 0, cpuKovariance = 0;  // processor seconds, all threads
        int sestaveno = 0, vyreseno = 0;  // how many assemblies and solves
        int iteracni = 0, krokyIteracni = 0;  // solves by conjugate gradients, their steps
    } casy;

    // Called now and then while the worker threads of a step run (keeps a window alive).
    std::function<void()> obsluhaCekani;

    // ---- the sparse path (Model2Ridky.cpp)
    // Large networks keep the normal matrix sparse (ridkaNormalni, lower triangle with the
    // condition rows), factorise it with a fill-reducing order (ridkyRozklad) and form the
    // covariance only where the evaluation reads it; maticeATPA then stays empty. Small
    // networks take the dense path. The choice is made by size in NuloveMatice
    // (JeRidkaCesta); volbaCesty lets a caller force one path (kept by Clear).
    enum class Tcesta { automaticky, husta, ridka };
    Tcesta volbaCesty = Tcesta::automaticky;
    bool jeRidka = false;
    TridkaSymetricka ridkaNormalni;
    std::shared_ptr<TridkyRozklad> ridkyRozklad;
    // The shape of the design matrix (and the number of condition rows) the pattern of
    // ridkaNormalni was made for.
    TindexMatrix ridkyVzorA;
    int32_t ridkyVzorPodminek = -1;
    std::vector<int> ridkyVzorOsy;
    // The design matrix by observations (rows of A^T, flat): the unknowns of observation o
    // are sloupec[zacatek[o] .. zacatek[o+1]-1], ascending. Kept so that its storage serves
    // every assembly.
    struct TplochaTranspozice {
        std::vector<int64_t> zacatek;
        std::vector<int32_t> sloupec;
        std::vector<real> hodnota;
    } ridkaTranspozice;
    // For every observation and every pair x <= y of its unknowns, in that order, the place
    // of the entry (unknown y, unknown x) in ridkaNormalni: the assembly then runs through
    // the observations once, in order, instead of gathering them for every column.
    std::vector<uint32_t> ridkeMistoDvojic;
    // The factor in ridkyRozklad is that of the current design matrix with the a-priori
    // weights and no condition rows: the covariance of a fixed datum can use it as it is.
    bool ridkyFaktorApriorni = false;
    // The factor in ridkyRozklad may precondition the solves of the next iterations (same
    // pattern, no condition rows); ridkyVahyFaktoru are the weights it was made with.
    bool ridkyFaktorPredpodminka = false;
    Tvector ridkyVahyFaktoru;
    // Tries conjugate gradients whenever they can be used, whatever they cost (tests).
    bool ridkeIteraceVzdy = false;

    Tmodel2() { Clear(); }

    void Clear();

    // ---- loading and counting
    // Loads a new problem: the prepared observations, the approximate coordinates of the
    // points to be determined, the fixed points, the supplementary observations and the
    // weights. False (and the model cleared) when there is nothing to determine or the
    // redundancy is negative.
    bool Nacist(const Tmereni& mereni, const Tsouradnice& souradniceProblizne, const Tnastaveni& nastaveni,
                const TdoplnkoveMereni& doplnekVstup, const Tvahy& vahy, const Tsouradnice& souradniceFixni);
    // The three main vectors with their weights and station-group indexes. False when an
    // observation refers to a point outside the list or has no usable standard deviation.
    bool NaplnitMereniVahy(const Tmereni& mereni, const Tvahy& vahy);
    // All counts and the datum from the vectors and the number of fixed coordinates.
    void PocetVse(int32_t pocetFixnichSouradnic);
    void UrcitTypFixace();
    void NuloveMatice();
    void NaplnitDiagonaluVah();
    // Recount and reallocation after outliers were removed.
    bool NacistBezOdlehlych();

    // ---- one iteration
    // Design matrix, reduced observations, normal equations (weights in vektorUloziste)
    // and the condition rows.
    bool Naplnit();
    void NaplnitPodminky();
    bool VyrovnatLDLT(bool aktualizovat);
    bool VyrovnatLU(bool aktualizovat);
    bool VyrovnatSVD(bool aktualizovat);
    // LDLT, then LU, then SVD, each on the normal equations of the same weights.
    bool Vyrovnat();
    // One Gauss-Newton iteration; ZnovuVyrovnat tells whether another one is needed.
    bool VyrovnatOpakovane(bool& ZnovuVyrovnat);
    // Applies the coordinate increments; prirustek := the largest of them.
    bool AktualizovatSouradnice();

    // ---- robust estimation (Robustni.cpp)
    bool VyrovnatRobustne(bool& ZnovuVyrovnat);
    bool VypocistRobustniVahy();

    // ---- outliers (Odlehle.cpp)
    bool VylucovatOdlehle(const Tnastaveni& nastaveni);
    bool VylouceniOdlehlychHodnot(Tmodel2& modelOdlehly, const Tnastaveni& nastaveni);
    void KopirujCastOdlehle(const Tmodel2& model);

    // ---- covariance and evaluation (Vyhodnoceni.cpp)
    bool VypocetKovariancniMatice();
    bool KovariancniMaticeCholeskyLU();
    bool KovariancniMaticeSVD();
    bool KontrolaKovariancniMatice();
    bool Vyhodnoceni();
    // Fills kovariancniMaticeStr (on demand: Vyhodnoceni leaves it empty).
    void KovariancniMatice2str();
    void VyhodnotitPosuny();

    // The sparse path: normal matrix of the weights p (right-hand side too when asked for)
    // with the condition rows; one solve; the covariance on the pattern of the factor.
    bool NaplnitRidce(const Tvector& p, bool pravaStrana);
    bool VyrovnatRidce(bool aktualizovat);
    bool KovariancniMaticeRidka();
    // Element (i, j) of Q (unknowns 0 .. u-1) on either path. On the sparse path only
    // pairs that share an observation, the diagonal and the blocks of the points are held;
    // KofaktorSloupec gives any column by a solve with the factor.
    bool Kofaktor(int32_t i, int32_t j, real& q) const;
    bool KofaktorSloupec(int32_t j, Tvector& sloupec) const;
    // After the covariance step: x = Q b over the unknowns (b of length u, zero right-hand
    // sides of the condition rows), by a solve with the factor of the a-priori normal
    // matrix on the sparse path, by the product with Q on the dense one.
    bool ResitNormalni(const Tvector& b, Tvector& x) const;
    // The text of the coordinate block of Q, streamed row by row to `zapis` (the whole
    // matrix is never held as text). False when Q is not available.
    bool KovariancniMaticeText(const std::function<void(const std::string&)>& zapis) const;

    // Offsets of the seven observation blocks (distances, directions, zenith angles,
    // supplementary distances, bearings, height differences, plumbing).
    int32_t OffsetBloku(int blok) const;

private:
    // The normal matrix of the current design matrix with the a-priori weights, bordered
    // by the condition rows (for the covariance).
    bool NormalniMaticeApriorni();
    // Leaves the sparse path for the dense covariance cascade; false when the network is
    // too large for it.
    bool PrejitNaHustouKovarianci();
    bool VypocetKovariancniMaticeCesta();
    // Weights the failed LDLT attempt assembled with, so that LU and SVD get the same ones.
    bool NaplnitZeZalohy();
};
