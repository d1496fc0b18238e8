// Generating and writing the order-form page with every option and 1,000 extra hidden fields:
// median of many runs. Run: bench_orderpage [runs]
#include "OrderPage.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

// Turns on every optional section so the page holds each block, then times generation, encoding
// and writing together for each run.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    OrderFormSettings s;
    s.pageTitle = QStringLiteral("Widget Order");
    s.pageDesc = QStringLiteral("Order widgets, online");
    s.keywords = QStringLiteral("widgets, order, online");
    s.headLogo = true;
    s.saveLogoWithForm = true;
    s.logoFileName = QStringLiteral("logo.gif");
    s.headerText = QStringLiteral("Widgets Galore\r\nSpring sale");
    s.subHeaderText = QStringLiteral("Fine widgets since 1999");
    s.descriptiveText = QStringLiteral("Fill in the form and press Send Order.");
    s.pricing = true;
    s.pricingText = QStringLiteral("Per box of ten");
    s.currency = OrderFormSettings::Currency::UK;
    s.price = QStringLiteral("12.50");
    s.formName = QStringLiteral("OrderForm");
    s.subject = QStringLiteral("Widget order");
    s.recipient = QStringLiteral("sales@example.com");
    // Adds 1,000 hidden fields, field0 to field999, to make the page large.
    for (int i = 0; i < 1000; ++i)
        s.hiddenFields.append({QStringLiteral("field%1").arg(i), QStringLiteral("value number %1").arg(i)});
    s.streetAddress = s.teleFax = s.postalAddress = s.creditCards = s.deliveryAddress = true;
    s.amex = s.bankcard = s.masterCard = s.visa = true;

    const QString path = dir.filePath(QStringLiteral("order.htm"));
    // The first argument gives the number of runs; without one, 200.
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    std::vector<double> ms;
    qint64 size = 0;
    for (int i = 0; i < runs; ++i) {
        // The timer covers building the lines, encoding them and writing the file, not the
        // settings set up above.
        QElapsedTimer t;
        t.start();
        const QByteArray bytes = OrderPage::bytes(OrderPage::lines(s));
        QString error;
        // A failed write ends the run with exit code 1 and the reason on stderr.
        if (!WholeFile::write(path, bytes, &error)) {
            QTextStream(stderr) << "write failed: " << error << "\n";
            return 1;
        }
        // Nanoseconds become milliseconds as a double, e.g. 2,500,000 ns gives 2.5 ms.
        ms.push_back(t.nsecsElapsed() / 1e6);
        // Every run writes the same bytes, so the last size stands for all.
        size = bytes.size();
    }
    // After sorting, the middle element is the median: with 200 runs it is index 100, the upper of
    // the two middle values.
    std::sort(ms.begin(), ms.end());
    QTextStream(stdout) << "page of " << size << " bytes, " << runs << " runs: median " << ms[ms.size() / 2]
                        << " ms, min " << ms.front() << " ms, max " << ms.back() << " ms\n";
    return 0;
}
