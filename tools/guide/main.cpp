// kestrana-guide YEAR OUT.pdf SHIPPED: the guide of an edition
// ("filadio2019.pdf", edition 2018 "filadio2018.pdf"), a few A4 pages in
// Greek with pictures of the program's real windows (taken offscreen, with
// the page pictures of SHIPPED/WParams), the keys and the headless tool.
// The build runs it; the program opens the result from its help menu.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "editions/edition.h"
#include "window_shots.h"

namespace {

using kestrana::Edition;

// Reads the std::string as UTF-8, which the Greek edition texts need.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The text of the guide; %WORD% are the edition's own words and the
// pictures' widths (see Fill).
const char* const kGuide = R"(
<h1>%TITLE% — Φυλλάδιο οδηγιών</h1>
<p class="sub">Δηλώσεις φορολογίας εισοδήματος Ε1 και μισθωμάτων Ε2 για τα εισοδήματα του %INCOME%
(%CAPTION%)</p>

<p>Το %TITLE% συμπληρώνει τη δήλωση φορολογίας εισοδήματος φυσικών προσώπων <b>Ε1</b> και τη δήλωση
μισθωμάτων ακινήτων <b>Ε2</b> πάνω στις εικόνες των σελίδων του εντύπου, υπολογίζει τον φόρο και δείχνει
το <b>εκκαθαριστικό σημείωμα</b>, κρατά όσες δηλώσεις χρειάζεστε (μία για κάθε ΑΦΜ) και τις εκτυπώνει σε
χαρτί Α4 ή Α3 ή τις εξάγει σε PDF. Τα ποσά γράφονται με κόμμα για τα δεκαδικά και τελεία για τις
χιλιάδες: 1.234,50.</p>

<h2>Το κεντρικό παράθυρο</h2>
<p>Με το άνοιγμα της εφαρμογής εμφανίζονται τρεις επιλογές: νέα δήλωση Ε1, νέα δήλωση Ε2 και έλεγχος για
νέα έκδοση. Τα ίδια, και όλα τα υπόλοιπα, βρίσκονται στα μενού:</p>
<ul>
<li><b>Αρχείο</b>: Αποθήκευση (F2), Αποθήκευση Ως..., Εκτύπωση, Έξοδος (Alt+X).</li>
<li><b>Φυσικά Πρόσωπα</b>: νέα δήλωση Ε1, σύντομη δήλωση με κωδικούς, Ευρετήριο Δηλώσεων Ε1 (άνοιγμα
αποθηκευμένης δήλωσης).</li>
<li><b>Ακίνητα</b>: νέα δήλωση Ε2 και Ευρετήριο Δηλώσεων Ε2.</li>
<li><b>Βοηθητικά</b>: διαγραφή όλων των δηλώσεων, αυτό το φυλλάδιο, πληροφορίες, έλεγχος νέας έκδοσης και
ο αυτόματος έλεγχος κατά την εκκίνηση.</li>
</ul>
<p>Ανοιχτή είναι μία δήλωση κάθε φορά· όσο είναι ανοιχτή, οι εντολές νέας δήλωσης περιμένουν να την
κλείσετε.</p>
<p class="pic"><img src="shot:main" width="%WM%"></p>

<h2 class="page">Η δήλωση Ε1</h2>
<p>Κάθε κουτί του εντύπου είναι ένα πεδίο με τον κωδικό του: στο 301 γράφετε τους μισθούς του υπόχρεου, στο
302 της συζύγου. Με <b>Enter</b> ή τα βέλη πηγαίνετε στο επόμενο πεδίο, με <b>PgDn</b>/<b>PgUp</b> στην
επόμενη ή την προηγούμενη σελίδα. Στο κουτί αναζήτησης της γραμμής εργαλείων γράφετε έναν κωδικό και πατάτε
Enter: η δήλωση πηγαίνει στη σελίδα του και ο δρομέας στο πεδίο του. Ορισμένα πεδία, όταν τα αφήνετε,
υπολογίζουν τις τεκμαρτές δαπάνες στους κωδικούς τους (αυτοκίνητα, κατοικίες, σκάφη). Τη ΔΟΥ τη διαλέγετε
από τον κατάλογο δίπλα στο πεδίο της.</p>
<p>Η <b>Αποθήκευση</b> (F2) γράφει τη δήλωση με το ΑΦΜ της· η <b>Αποθήκευση Ως...</b> κρατά ένα
αντίγραφο χωρίς αριθμό δήλωσης. Αν κλείσετε τη δήλωση με αλλαγές που δεν αποθηκεύσατε, η εφαρμογή
ρωτά πρώτα.</p>
<p class="pic"><img src="shot:e1" width="%WE1%"></p>

<h2 class="page">Το εκκαθαριστικό</h2>
<p>Η <b>Εκκαθάριση φόρου</b> (F8) υπολογίζει τη δήλωση που είναι ανοιχτή και δείχνει το εκκαθαριστικό
σημείωμα: εισόδημα ανά κατηγορία, τεκμήρια και προστιθέμενη διαφορά, φόρος κλίμακας, μειώσεις,
παρακρατήσεις, προκαταβολή, εισφορά αλληλεγγύης, τέλος επιτηδεύματος, φόρος πολυτελούς διαβίωσης και το
τελικό ποσό πληρωμής ή επιστροφής. Από το ίδιο παράθυρο το εκκαθαριστικό τυπώνεται ή γίνεται PDF.</p>
<p class="pic"><img src="shot:statement" width="%WS%"></p>

<h2 class="page">Σύντομη δήλωση με κωδικούς</h2>
<p>Αν ξέρετε τους κωδικούς και τα ποσά, η <b>Σύντομη Δήλωση με κωδικούς Ε1</b> τα δέχεται ως λίστα, χωρίς
τις σελίδες του εντύπου: ΑΦΜ και ονοματεπώνυμο, ένας κωδικός και ένα ποσό σε κάθε γραμμή, και τα
τετραγωνάκια της πρώτης σελίδας. Ανοίγει και αποθηκεύει τις ίδιες δηλώσεις με το Ε1 και δίνει το ίδιο
εκκαθαριστικό.</p>
<p class="pic"><img src="shot:fast" width="%WF%"></p>

<h2 class="page">Η δήλωση μισθωμάτων Ε2</h2>
<p>Στο Ε2 κάθε γραμμή του πίνακα 1 είναι ένα ακίνητο που εκμισθώνεται. Η θέση, η χρήση και το είδος
μίσθωσης διαλέγονται από λίστα (το μικρό κουμπί αριστερά τους ή το πλήκτρο διαστήματος στο πεδίο). Όταν
αφήνετε τις ημερομηνίες, το μίσθωμα ή το ποσοστό συνιδιοκτησίας, η γραμμή υπολογίζει τους μήνες και το
ποσό του ιδιοκτήτη στη στήλη του είδους μίσθωσης, και ξαναβγαίνουν τα σύνολα. Με δεξί κλικ στον αριθμό
μιας γραμμής ανοίγει το μενού της (προσθήκη, αντιγραφή, επικόλληση, καθαρισμός, διαγραφή, μεταφορά στον
πίνακα 2). Το «ΑΥΤΟΜΑΤΟΣ ΥΠΟΛΟΓΙΣΜΟΣ» σβήνει τους υπολογισμούς, ώστε όλα τα ποσά να γράφονται με το
χέρι. Τα σύνολα του Ε2 τα μεταφέρετε εσείς στους κωδικούς του Ε1.</p>
<p class="pic"><img src="shot:e2" width="%WE2%"></p>

<h2 class="page">Εκτύπωση και PDF</h2>
<p>Η <b>Εκτύπωση</b> ανοίγει τις παραμέτρους εκτύπωσης: χαρτί Α4 ανά σελίδα ή Α3 (οι δύο όψεις του
διπλωμένου φύλλου), αντίτυπα, διπλή όψη, οι σελίδες που θέλετε και η γραμματοσειρά των εντύπων. Η
<b>Εξαγωγή PDF</b> γράφει τις σελίδες που επιλέξατε στο %PDF1% (για το Ε2 στο %PDF2%) στον φάκελο
εργασίας και το ανοίγει στο πρόγραμμα προβολής PDF. Στο Ε2 ορίζετε και από ποιον αριθμό αρχίζει η
αρίθμηση των γραμμών και πόσα χιλιοστά θα μετακινηθεί το τύπωμα προς τα κάτω ή δεξιά.</p>
<p class="pic"><img src="shot:print" width="%WP%"></p>

<h2 class="page">Πλήκτρα</h2>
<table class="keys" cellspacing="0" cellpadding="5">
<tr><th>Πλήκτρο</th><th>Τι κάνει</th></tr>
<tr><td>Enter, ↓</td><td>επόμενο πεδίο (στα ποσά το Enter δεν γράφεται ποτέ στο πεδίο)</td></tr>
<tr><td>↑</td><td>προηγούμενο πεδίο</td></tr>
<tr><td>PgDn / PgUp</td><td>επόμενη / προηγούμενη σελίδα της δήλωσης</td></tr>
<tr><td>Ctrl + PgDn / Ctrl + PgUp</td><td>κύλιση της σελίδας προς τα κάτω / πάνω</td></tr>
<tr><td>Ctrl + Home</td><td>στην αρχή της σελίδας</td></tr>
<tr><td>Διάστημα</td><td>στα πεδία του Ε2 που γεμίζουν από λίστα: ανοίγει τη λίστα</td></tr>
<tr><td>F2</td><td>Αποθήκευση</td></tr>
<tr><td>F8</td><td>Εκκαθάριση φόρου (δήλωση Ε1)</td></tr>
<tr><td>Esc</td><td>κλείσιμο της δήλωσης (ρωτά πρώτα αν υπάρχουν αλλαγές)</td></tr>
<tr><td>Alt + X</td><td>Έξοδος από την εφαρμογή</td></tr>
</table>

<h2>Πού φυλάσσονται τα αρχεία</h2>
<p>Όλα τα αρχεία βρίσκονται στον <b>φάκελο εργασίας</b>. Όταν η εφαρμογή είναι εγκατεστημένη (πακέτο
kestrana), ο φάκελος εργασίας είναι ο φάκελος δεδομένων του χρήστη,
<code>~/.local/share/kestrana/%YEAR%</code> (ή <code>$XDG_DATA_HOME/kestrana/%YEAR%</code>), και
δημιουργείται στο πρώτο άνοιγμα. Όταν τρέχει από φάκελο στον οποίο μπορεί να γράψει (ένα αντίγραφο του
φακέλου του προγράμματος), ο φάκελος εργασίας είναι ο δικός της.</p>
<ul>
<li><code>Tables</code>: ένα αρχείο για κάθε δήλωση, <code>E1&lt;ΑΦΜ&gt;.dta</code> και
<code>E2&lt;ΑΦΜ&gt;.dta</code>. Η αποθήκευση δεν αφήνει ποτέ μισογραμμένο αρχείο.</li>
<li><code>WParams</code>: οι δικές σας σαρώσεις των σελίδων του εντύπου (με το ίδιο όνομα,
π.χ. <code>%PAGE1%</code>, πλάτους 964 κουκκίδων) και το <code>Font.txt</code> με τη γραμματοσειρά των
εντύπων. Ό,τι δεν βρίσκεται εκεί διαβάζεται από όσα εγκατέστησε το πακέτο
(<code>/usr/share/kestrana/WParams</code>).</li>
<li><code>%AUTOCHECK%</code>: όταν υπάρχει, δεν γίνεται έλεγχος νέας έκδοσης κατά την εκκίνηση
(Βοηθητικά → Αυτόματος έλεγχος νέων εκδόσεων).</li>
</ul>

<h2 class="page">Χωρίς παράθυρα: kestrana-calc</h2>
<p>Το εργαλείο γραμμής εντολών <code>kestrana-calc</code> δίνει το ίδιο εκκαθαριστικό με το παράθυρο,
χωρίς αυτό, και τυπώνει τις δηλώσεις σε PDF (<code>man kestrana-calc</code>):</p>
<pre>kestrana-calc clear%EDOPT% Tables/E1123456783.dta
kestrana-calc clear%EDOPT% --json --codes 301=20000,049=2500,315=3000
kestrana-calc clear%EDOPT% --all Tables > ekkatharistika.csv
kestrana-calc e2%EDOPT% Tables/E2123456783.dta
kestrana-calc pdf%EDOPT% Tables/E1123456783.dta -o E1.pdf --pages 1,3
kestrana-calc statement%EDOPT% Tables/E1123456783.dta -o EKA.pdf</pre>
<p>Τα ποσά του <code>--codes</code> γράφονται με τελεία για τα δεκαδικά (1234.56). Λάθος ορίσματα
τερματίζουν με κωδικό 2 χωρίς υπολογισμό.</p>

<h2>Νέα έκδοση</h2>
<p>Ο έλεγχος νέας έκδοσης ρωτά τον διακομιστή του κατασκευαστή. Αν υπάρχει νεότερη έκδοση και
συμφωνήσετε, ανοίγει η σελίδα λήψης στον Web Browser, από όπου κατεβάζετε το νέο πακέτο και το
εγκαθιστάτε· η εφαρμογή κλείνει. Οι δηλώσεις σας μένουν στον φάκελο εργασίας.</p>
)";

// Qt rich text reads a subset of CSS; h2.page starts each such section on a new A4 page when the
// document is printed.
const char* const kStyle = R"(
body { font-family: 'Liberation Sans'; font-size: 10pt; }
h1 { font-size: 20pt; color: #1565c0; margin-bottom: 2pt; }
h2 { font-size: 14pt; color: #1565c0; margin-top: 14pt; margin-bottom: 4pt; }
h2.page { page-break-before: always; }
p { margin-top: 3pt; margin-bottom: 5pt; }
p.sub { font-size: 11pt; color: #455a64; margin-bottom: 12pt; }
p.pic { margin-top: 8pt; }
code, pre { font-family: 'Liberation Mono'; font-size: 9pt; }
table.keys { border-collapse: collapse; }
table.keys th { background-color: #1565c0; color: white; text-align: left; }
table.keys td { border-bottom: 1px solid #b0bec5; }
)";

// A picture's width on the page: its size on the screen a little reduced,
// never wider than the text.
QString Width(const QImage& picture) {
    // Shots are taken at QT_SCALE_FACTOR 2, so their device pixel ratio is 2: a grab 2560 pixels
    // wide counts as 1280 screen pixels.
    const double screenWidth = picture.width() / picture.devicePixelRatio();
    // A 1280-pixel window gives 1280 * 0.75 = 960, capped to 620; a dialog of 700 screen pixels
    // gives 525.
    return QString::number(std::min(620, int(screenWidth * 0.75)));
}

// Every %KEY% of kGuide is replaced by the edition's words or by a picture width. A marker with no
// entry in the table stays in the text as written.
QString Fill(const Edition& e, const kestrana::WindowShots& shots) {
    QString text = QString::fromUtf8(kGuide);
    // The year as text serves both %YEAR% and the --edition option of the examples.
    const std::string year = std::to_string(e.year);
    const struct {
        const char* key;
        QString value;
    } words[] = {
        {"%TITLE%", Q(e.title)},
        {"%CAPTION%", Q(e.caption)},
        {"%INCOME%", Q(e.incomeYearText)},
        {"%YEAR%", Q(year)},
        {"%PAGE1%", Q(e.E1PagePicture(1))},
        {"%AUTOCHECK%", Q(e.autoCheckMarker)},
        {"%EDOPT%", e.year == 2019 ? QString() : QString(" --edition ") + Q(year)},
        {"%PDF1%", "KestraE1.Pdf"},
        {"%PDF2%", "KestraE2.Pdf"},
        {"%WM%", Width(shots.main)},
        {"%WE1%", Width(shots.e1)},
        {"%WE2%", Width(shots.e2)},
        {"%WS%", Width(shots.statement)},
        {"%WF%", Width(shots.fastEntry)},
        {"%WP%", Width(shots.printing)},
    };
    // QString::replace changes every occurrence of the key in one call.
    for (const auto& w : words) text.replace(QString::fromUtf8(w.key), w.value);
    return text;
}

}  // namespace

// Exits 2 on wrong arguments and 1 when a shot or the PDF fails; the environment must be set
// before the application object exists.
int main(int argc, char** argv) {
    // Exactly three arguments: the year, the output PDF and the folder holding WParams.
    if (argc != 4) {
        std::fprintf(stderr, "usage: kestrana-guide 2019|2018 OUT.pdf SHIPPED\n");
        return 2;
    }
    // Set only when the caller gave no platform, so another one can still be chosen from outside.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures at twice the screen's pixels stay sharp on paper.
    qputenv("QT_SCALE_FACTOR", "2");
    // Constructed after both variables are set, since Qt reads them when the application starts.
    QApplication app(argc, argv);
    const Edition& edition = kestrana::EditionForYear(std::atoi(argv[1]));
    // Set before any window is made, so the windows grabbed below are made after it.
    QApplication::setApplicationName(Q(edition.title));
    try {
        // Every window and dialog is created and grabbed here; any std::exception thrown on the
        // way ends the run with status 1 from the catch below.
        const kestrana::WindowShots shots = kestrana::TakeWindowShots(edition, argv[3]);

        // The style sheet and default font must be in place before setHtml, which lays the text
        // out with them.
        QTextDocument guide;
        guide.setDefaultStyleSheet(QString::fromUtf8(kStyle));
        guide.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
        // Each name matches an <img src="shot:..."> of kGuide, so the document takes the picture
        // from its resources rather than from a file.
        const std::pair<const char*, const QImage*> pictures[] = {
            {"shot:main", &shots.main},      {"shot:e1", &shots.e1}, {"shot:statement", &shots.statement},
            {"shot:fast", &shots.fastEntry}, {"shot:e2", &shots.e2}, {"shot:print", &shots.printing},
        };
        for (const auto& [name, image] : pictures) {
            // A missing picture stops the whole guide instead of printing an empty frame.
            if (image->isNull()) throw std::runtime_error(std::string("no picture for ") + name);
            // Drawn at the width the text gives it, from all its pixels.
            QImage plain = *image;
            // With ratio 1 the document takes the image at its full pixel size and scales it down
            // to the width attribute alone; a ratio of 2 would halve it first.
            plain.setDevicePixelRatio(1);
            // Registered under a URL of the same text as the src attribute.
            guide.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)), plain);
        }
        // Fill needs the shots for the picture widths.
        guide.setHtml(Fill(edition, shots));

        // The output path is taken in the local 8-bit encoding, as typed on the command line.
        QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
        // Title and creator are written into the PDF's metadata.
        pdf.setTitle(Q(edition.title) + " — Φυλλάδιο οδηγιών");
        pdf.setCreator(Q(edition.caption));
        // The document keeps its own margin of 2 cm and puts the page number in it.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        // Lays the document out again for the writer's A4 pages and draws it page by page.
        guide.print(&pdf);
    } catch (const std::exception& e) {
        // Reports the exception's own text; no partial guide is removed here.
        std::fprintf(stderr, "kestrana-guide: %s\n", e.what());
        return 1;
    }
    // Reached only when every shot was taken and the PDF printed.
    return 0;
}
