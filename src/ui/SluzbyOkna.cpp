#include "ui/SluzbyOkna.h"

#include <algorithm>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

#include "foundation/Info.h"
#include "foundation/Jazyk.h"
#include "shell/Jadro.h"
#include "ui/HlaseniOkna.h"
#include "ui/Uloziste.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The kind of file of a window's filter for its last folder: the masks ("mtx,asc").
QString DruhSouboru(const std::string& filtr)
{
    const QStringList casti = Q(filtr).split('|');
    QStringList masky;
    for (int i = 1; i < casti.size(); i += 2)
        if (!casti[i].isEmpty()) masky << QString(casti[i]).remove("*.").remove('*');
    return masky.join(',');
}
} // namespace

TsluzbyOkna::TsluzbyOkna() = default;
TsluzbyOkna::~TsluzbyOkna() { ZavritPrubeh(); }

void TsluzbyOkna::Pripojit(Tjadro* j, QWidget* okno)
{
    jadro = j;
    hlavni = okno;
}

QWidget* TsluzbyOkna::aktivniOkno() const
{
    QWidget* w = QApplication::activeWindow();
    return w ? w : hlavni;
}

void TsluzbyOkna::ZobrazitZpracovani(bool zapnuto, const std::string& popisek)
{
    if (!zapnuto) ZavritPrubeh();
    if (priZpracovani) priZpracovani(zapnuto, popisek);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TsluzbyOkna::ZavritPrubeh()
{
    if (!prubeh) return;
    prubeh->hide();
    delete prubeh.data();
}

QProgressDialog* TsluzbyOkna::VytvoritOknoPrubehu(QWidget* rodic, const Tjadro* jadro, int zpozdeni)
{
    auto* okno = new QProgressDialog(rodic);
    okno->setWindowTitle("Kartavo");
    okno->setWindowModality(Qt::ApplicationModal);
    okno->setRange(0, 1000);
    okno->setAutoReset(false);
    okno->setAutoClose(false);
    okno->setMinimumDuration(zpozdeni);
    if (jadro && jadro->jazyk) okno->setCancelButtonText(Q(jadro->jazyk->tlacitko.zrusit));
    okno->setMinimumWidth(380);
    return okno;
}

bool TsluzbyOkna::Prubeh(const std::string& popisek, double podil)
{
    if (!prubeh) {
        if (podil >= 1) return true;  // over before the window was needed
        prubeh = VytvoritOknoPrubehu(aktivniOkno(), jadro, zpozdeniPrubehu);
        prubeh->setValue(0);  // starts the delay
    }
    if (prubeh->labelText() != Q(popisek)) prubeh->setLabelText(Q(popisek));
    const int hodnota = static_cast<int>(std::clamp(podil, 0.0, 1.0) * prubeh->maximum());
    if (hodnota > prubeh->value()) prubeh->setValue(hodnota);
    // the delayed showing needs the events; clicks and keys only once the window shows, when
    // it holds every other window (a second command cannot start in the middle of a read)
    QApplication::processEvents(prubeh->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    const bool zruseno = prubeh->wasCanceled();
    if (zruseno || podil >= 1) ZavritPrubeh();
    return !zruseno;
}

void TsluzbyOkna::PopisekZpracovani(const std::string& popisek)
{
    if (priPopisku) priPopisku(popisek);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TsluzbyOkna::Oznameni(const std::string& nadpis, const std::string& text)
{
    TForm3 okno(aktivniOkno());
    okno.Zobrazit(Q(nadpis), Q(text), "OK");
}

bool TsluzbyOkna::Potvrzeni(const std::string& nadpis, const std::string& text)
{
    TForm4 okno(aktivniOkno());
    QString ano = "Ano", ne = "Ne";
    if (jadro && jadro->jazyk) {
        ano = Q(jadro->jazyk->tlacitko.ano);
        ne = Q(jadro->jazyk->tlacitko.ne);
    }
    return okno.Zobrazit(Q(nadpis), Q(text), ano, ne);
}

TvysledekInformace TsluzbyOkna::Informace(const std::string& nadpis, const std::string& text, bool sProtokolem)
{
    TForm3 okno(aktivniOkno());
    QString druhe;
    if (sProtokolem) druhe = (jadro && jadro->jazyk) ? Q(jadro->jazyk->protokol.protokol1) : QString("Protokol");
    switch (okno.Zobrazit(Q(nadpis), Q(text), "OK", druhe)) {
    case 1: return TvysledekInformace::ok;
    case 2: return TvysledekInformace::protokol;
    default: return TvysledekInformace::zavreno;
    }
}

void TsluzbyOkna::OtevritProtokol()
{
    if (priProtokolu) priProtokolu();
}

QStringList TsluzbyOkna::Filtry(const std::string& filtr)
{
    const QStringList casti = Q(filtr).split('|');
    QStringList r;
    for (int i = 0; i + 1 < casti.size(); i += 2)
        if (!casti[i].isEmpty()) r << casti[i] + " (" + casti[i + 1] + ")";
    return r;
}

QStringList TsluzbyOkna::FiltryOtevrit(const std::string& filtr)
{
    const QStringList casti = Q(filtr).split('|');
    QStringList r;
    for (int i = 0; i + 1 < casti.size(); i += 2) {
        if (casti[i].isEmpty()) continue;
        QString maska = casti[i + 1];
        // text files come with other usual extensions too (coordinate lists are often .xyz)
        if (maska == "*.txt") maska += " *.xyz *.csv *.dat *.TXT *.XYZ";
        r << casti[i] + " (" + maska + ")";
    }
    r << QCoreApplication::translate("QFileDialog", "All Files (*)");
    return r;
}

QString TsluzbyOkna::VychoziSlozka(const std::string& filtr) const
{
    if (Uloziste()) {
        const QString s = Uloziste()->Slozka(DruhSouboru(filtr));
        if (!s.isEmpty() && QFileInfo(s).isDir()) return s;
    }
    if (jadro && jadro->info && !jadro->info->souborProjekt.cesta.empty())
        return Q(jadro->info->souborProjekt.cesta);
    return QString();
}

void TsluzbyOkna::UlozitSlozku(const std::string& filtr, const QString& soubor) const
{
    if (Uloziste() && !soubor.isEmpty()) Uloziste()->UlozitSlozku(DruhSouboru(filtr), QFileInfo(soubor).absolutePath());
}

TvolbaZmen TsluzbyOkna::NeulozeneZmeny(const std::string& nadpis, const std::string& text)
{
    TzmenyOkno okno(aktivniOkno());
    QString ulozit = "Uložit", neukladat = "Neukládat", zrusit = "Zrušit";
    if (jadro && jadro->jazyk) {
        ulozit = Q(jadro->jazyk->tlacitko.ulozit);
        neukladat = Q(jadro->jazyk->plocha.neukladat);
        zrusit = Q(jadro->jazyk->tlacitko.zrusit);
    }
    switch (okno.Zobrazit(Q(nadpis), Q(text), ulozit, neukladat, zrusit)) {
    case 1: return TvolbaZmen::ulozit;
    case 2: return TvolbaZmen::neukladat;
    default: return TvolbaZmen::zrusit;
    }
}

bool TsluzbyOkna::VybratSouboryOtevrit(const TdotazSoubor& dotaz, std::vector<std::string>& jmena, int& indexFiltru)
{
    QFileDialog okno(aktivniOkno(), Q(dotaz.nadpis));
    okno.setAcceptMode(QFileDialog::AcceptOpen);
    okno.setFileMode(dotaz.viceSouboru ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!VychoziSlozka(dotaz.filtr).isEmpty()) okno.setDirectory(VychoziSlozka(dotaz.filtr));
    const QStringList filtry = FiltryOtevrit(dotaz.filtr);
    okno.setNameFilters(filtry);
    if (dotaz.indexFiltru >= 0 && dotaz.indexFiltru < filtry.size()) okno.selectNameFilter(filtry[dotaz.indexFiltru]);
    if (!dotaz.tlacitko.empty()) okno.setLabelText(QFileDialog::Accept, Q(dotaz.tlacitko));
    if (okno.exec() != QDialog::Accepted) return false;
    // "all files" keeps the type that was preselected
    const int vybrany = static_cast<int>(filtry.indexOf(okno.selectedNameFilter()));
    indexFiltru = vybrany >= 0 && vybrany < filtry.size() - 1 ? vybrany : std::max(dotaz.indexFiltru, 0);
    jmena.clear();
    for (const QString& s : okno.selectedFiles()) jmena.push_back(s.toStdString());
    if (!jmena.empty()) UlozitSlozku(dotaz.filtr, okno.selectedFiles().first());
    return !jmena.empty();
}

bool TsluzbyOkna::VybratSouborUlozit(const TdotazSoubor& dotaz, std::string& jmeno, int& indexFiltru)
{
    QFileDialog okno(aktivniOkno(), Q(dotaz.nadpis));
    okno.setAcceptMode(QFileDialog::AcceptSave);
    okno.setFileMode(QFileDialog::AnyFile);
    // the command appends the extension of the chosen type and asks itself before it replaces
    // a file, so that the question covers the name it really writes
    okno.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!VychoziSlozka(dotaz.filtr).isEmpty()) okno.setDirectory(VychoziSlozka(dotaz.filtr));
    const QStringList filtry = Filtry(dotaz.filtr);
    okno.setNameFilters(filtry);
    if (dotaz.indexFiltru >= 0 && dotaz.indexFiltru < filtry.size()) okno.selectNameFilter(filtry[dotaz.indexFiltru]);
    if (!dotaz.tlacitko.empty()) okno.setLabelText(QFileDialog::Accept, Q(dotaz.tlacitko));
    if (okno.exec() != QDialog::Accepted || okno.selectedFiles().isEmpty()) return false;
    indexFiltru = std::max(0, static_cast<int>(filtry.indexOf(okno.selectedNameFilter())));
    jmeno = okno.selectedFiles().first().trimmed().toStdString();
    if (!jmeno.empty()) UlozitSlozku(dotaz.filtr, okno.selectedFiles().first());
    return !jmeno.empty();
}

void TsluzbyOkna::Cekani()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}
