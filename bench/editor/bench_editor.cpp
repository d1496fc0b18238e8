// Measures the editor's change handler, undo history memory, typing in one-line documents,
// opening, saving, undo and redo on large documents, each beside the naive way or the bare
// widget in the same run.
// Run: QT_QPA_PLATFORM=offscreen ./bench_editor [--quick] [--open-save | --one-line]
#include "DocumentEdit.h"
#include "DocumentMirror.h"
#include "Editor1.h"
#include "ScriptedDialogs.h"
#include "Shared.h"
#include "Switcher.h"
#include "TextBox.h"
#include "UndoHistory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>

namespace {

QByteArray makeHtml(qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + 100);
    int n = 0;
    while (out.size() < bytes) {
        out += "<tr><td class=\"c\">Row ";
        out += QByteArray::number(n++);
        out += "</td><td>Quillmarks &amp; order form text</td></tr>\r\n";
    }
    out.truncate(bytes - 2);
    out += "\r\n";
    return out;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

struct Env {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Shared shared;
    Switcher switcher{shared};
    Editor1 *editor = nullptr;
    Env()
    {
        QDir::setCurrent(dir.path());
        shared.dialogs = &dialogs;
        editor = new Editor1(shared);
        editor->resize(1000, 700);
        editor->show();
    }
    ~Env() { delete editor; }
    QString open(const QByteArray &bytes, const QString &name = QStringLiteral("doc.htm"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.close();
        dialogs.fileAnswers.push_back(path);
        editor->OpenCmd();
        return path;
    }
};

// Median time of the editor's change handler (mirror, change event, snapshot and comparison)
// for one typed character.
double handlerMs(qsizetype bytes, int samples)
{
    Env env;
    env.open(makeHtml(bytes));
    QTextDocument *doc = env.editor->Text1->document();
    DocumentMirror *mirror = env.editor->mirror();
    QElapsedTimer timer;
    QVector<double> times;
    QObject::disconnect(doc, &QTextDocument::contentsChange, mirror, &DocumentMirror::documentChanged);
    QObject::connect(doc, &QTextDocument::contentsChange, [&] { timer.start(); });
    QObject::connect(doc, &QTextDocument::contentsChange, mirror, &DocumentMirror::documentChanged);
    QObject::connect(doc, &QTextDocument::contentsChange, [&] { times.append(timer.nsecsElapsed() / 1e6); });
    QRandomGenerator rng(1);
    env.editor->Text1->setFocus();
    for (int i = 0; i < samples; ++i) {
        QTextCursor c = env.editor->Text1->textCursor();
        c.setPosition(rng.bounded(doc->characterCount() - 1));
        env.editor->Text1->setTextCursor(c);
        QTest::keyClick(env.editor->Text1, Qt::Key_X);
    }
    return median(times);
}

// The same for the naive way: copy the whole text and compare it with the last copy.
double naiveMs(qsizetype bytes, int samples)
{
    QPlainTextEdit edit;
    TextBox box(&edit);
    box.setText(QString::fromLatin1(makeHtml(bytes)));
    QString last = box.text();
    QElapsedTimer timer;
    QVector<double> times;
    QObject::connect(edit.document(), &QTextDocument::contentsChange, [&] {
        timer.start();
        const QString now = box.text();
        if (now != last)
            last = now;
        times.append(timer.nsecsElapsed() / 1e6);
    });
    QRandomGenerator rng(1);
    for (int i = 0; i < samples; ++i) {
        QTextCursor c(edit.document());
        c.setPosition(rng.bounded(edit.document()->characterCount() - 1));
        c.insertText(QStringLiteral("x"));
    }
    return median(times);
}

// Time from the start of the call to the end of the paint that follows it.
template <typename F>
double shownMs(QPlainTextEdit *edit, F &&call)
{
    QElapsedTimer t;
    t.start();
    call();
    edit->viewport()->repaint();
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// Median time of one typed character in a document that is a single line of the given size
// (minified HTML), keys and the layout they cause included.
double oneLineTypingMs(QPlainTextEdit *edit, int samples)
{
    edit->setFocus();
    QTextCursor c = edit->textCursor();
    c.setPosition(int(edit->document()->characterCount() / 2));
    edit->setTextCursor(c);
    QVector<double> times;
    for (int i = 0; i < samples; ++i)
        times.append(shownMs(edit, [edit] { QTest::keyClick(edit, Qt::Key_X); }));
    return median(times);
}

QByteArray oneLine(qsizetype bytes)
{
    QByteArray line = makeHtml(bytes);
    line.replace("\r\n", "");
    return line;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// A line without a break opportunity (no blank, hyphen or slash), as a picture's base64 can be.
QByteArray unbrokenLine(qsizetype bytes)
{
    const QByteArray letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    return letters.repeated(bytes / letters.size() + 1).left(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // --quick: small sizes, so that a build can run every row once in a moment.
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const qsizetype k = quick ? 10 : 1; // sizes are divided by k
    // --open-save: only the large document's open, save, undo and redo.
    const bool openSaveOnly = app.arguments().contains(QStringLiteral("--open-save"));
    // --one-line: only the one-line documents.
    const bool oneLineOnly = app.arguments().contains(QStringLiteral("--one-line"));
    if (!openSaveOnly) {
    if (!oneLineOnly) {

    std::printf("Change handler, one typed character (median):\n");
    const qsizetype smallSize = 50'000 / k, midSize = 500'000 / k, largeSize = 5'000'000 / k;
    const double small = handlerMs(smallSize, quick ? 30 : 300);
    const double mid = handlerMs(midSize, quick ? 30 : 300);
    const double large = handlerMs(largeSize, quick ? 30 : 300);
    const double naiveSmall = naiveMs(smallSize, quick ? 10 : 40);
    const double naiveLarge = naiveMs(largeSize, quick ? 5 : 15);
    std::printf("  editor   %5lld KB: %.4f ms   %5lld KB: %.4f ms   %5lld KB: %.4f ms   growth: %.1fx\n",
                smallSize / 1000LL, small, midSize / 1000LL, mid, largeSize / 1000LL, large, large / small);
    std::printf("  naive    %5lld KB: %.4f ms   %5lld KB: %.4f ms   growth: %.1fx\n", smallSize / 1000LL, naiveSmall,
                largeSize / 1000LL, naiveLarge, naiveLarge / naiveSmall);

    {
        Env env;
        const QByteArray html = makeHtml(largeSize);
        env.open(html);
        QRandomGenerator rng(2);
        env.editor->Text1->setFocus();
        for (int i = 0; i < 20; ++i) {
            QTextCursor c = env.editor->Text1->textCursor();
            c.setPosition(rng.bounded(env.editor->Text1->document()->characterCount() - 1));
            env.editor->Text1->setTextCursor(c);
            QTest::keyClick(env.editor->Text1, Qt::Key_Y);
        }
        const qsizetype held = DocText::bytesHeld(env.editor->history().allSlots());
        std::printf("History after 20 one-character edits of a %lld KB document: %.1f MB held = %.2fx the file's "
                    "bytes (%.2fx its UTF-16 text); whole copies would hold %.1f MB\n",
                    largeSize / 1000LL, held / 1e6, double(held) / html.size(), double(held) / (html.size() * 2.0),
                    20 * html.size() * 2 / 1e6);
    }
    }

    std::printf("One-line document, one typed character with its layout (median):\n");
    for (const qsizetype size : {qsizetype(200'000) / k, qsizetype(1'000'000) / k}) {
        const QByteArray line = oneLine(size);
        const int samples = quick ? 3 : 5;
        Env env;
        env.open(line);
        const double editorMs = oneLineTypingMs(env.editor->Text1, samples);
        QPlainTextEdit bare;
        bare.resize(1000, 700);
        bare.show();
        bare.setPlainText(QString::fromLatin1(line));
        const double bareMs = oneLineTypingMs(&bare, samples);
        std::printf("  %5lld KB: editor %.0f ms, bare QPlainTextEdit %.0f ms\n", size / 1000LL, editorMs, bareMs);
    }

    std::printf("One-line document without a break opportunity, beside a bare QPlainTextEdit without wrapping:\n");
    for (const qsizetype size : {qsizetype(200'000) / k, qsizetype(1'000'000) / k}) {
        const QByteArray line = unbrokenLine(size);
        const QString text = QString::fromLatin1(line);
        const int samples = quick ? 3 : 5;
        // Opens are timed by turns, each in a fresh window, and the medians compared: a single
        // open varies by a third from run to run.
        QVector<double> opens, bareOpens, keys, bareKeys;
        for (int round = 0; round < (quick ? 1 : 5); ++round) {
            {
                Env env;
                const QString path = env.dir.filePath(QStringLiteral("unbroken.htm"));
                writeFile(path, line);
                env.dialogs.fileAnswers.push_back(path);
                opens.append(shownMs(env.editor->Text1, [&] { env.editor->OpenCmd(); }));
                if (round == 0)
                    keys.append(oneLineTypingMs(env.editor->Text1, samples));
            }
            QPlainTextEdit bare;
            bare.setLineWrapMode(QPlainTextEdit::NoWrap);
            bare.resize(1000, 700);
            bare.show();
            bareOpens.append(shownMs(&bare, [&] { bare.setPlainText(text); }));
            if (round == 0)
                bareKeys.append(oneLineTypingMs(&bare, samples));
        }
        const double openMs = median(opens), bareOpenMs = median(bareOpens);
        const double keyMs = median(keys), bareKeyMs = median(bareKeys);
        std::printf("  %5lld KB: open (median of %lld): editor %.0f ms, bare %.0f ms, ratio %.2f; one typed character: "
                    "editor %.0f ms, bare %.0f ms, ratio %.2f\n",
                    size / 1000LL, qsizetype(opens.size()), openMs, bareOpenMs, openMs / bareOpenMs, keyMs, bareKeyMs,
                    keyMs / bareKeyMs);
    }
    }

    if (!oneLineOnly) {
        const qsizetype size = 20'000'000 / k;
        const QByteArray html = makeHtml(size);
        const QString text = TextBox::toDocument(QString::fromLatin1(html).chopped(2));
        QPlainTextEdit bare;
        bare.resize(1000, 700);
        bare.show();
        QElapsedTimer t;
        t.start();
        bare.setPlainText(text);
        const double bareOpenMs = t.nsecsElapsed() / 1e6;

        Env env;
        const QString path = env.dir.filePath(QStringLiteral("big.htm"));
        writeFile(path, html);
        env.dialogs.fileAnswers.push_back(path);
        t.start();
        env.editor->OpenCmd();
        const double openMs = t.nsecsElapsed() / 1e6;

        // Saves are timed by turns, so that both meet the disk in the same state.
        QVector<double> bareSaves, saves;
        for (int i = 0; i < 5; ++i) {
            t.start();
            {
                QSaveFile bareSave(env.dir.filePath(QStringLiteral("bare.htm")));
                bareSave.open(QIODevice::WriteOnly);
                bareSave.write(html);
                bareSave.commit();
            }
            bareSaves.append(t.nsecsElapsed() / 1e6);
            t.start();
            env.editor->SaveCmd();
            saves.append(t.nsecsElapsed() / 1e6);
        }
        const double bareSaveMs = median(bareSaves);
        const double saveMs = median(saves);

        // Undo and Redo of one typed key, timed by turns with the bare widget setting the whole
        // text (as Undo did), each up to the end of the paint that follows.
        QVector<double> undos, redos, bareSets;
        QRandomGenerator rng(3);
        for (int round = 0; round < (quick ? 2 : 5); ++round) {
            QPlainTextEdit *box = env.editor->Text1;
            box->setFocus();
            QTextCursor c = box->textCursor();
            c.setPosition(rng.bounded(box->document()->characterCount() - 1));
            box->setTextCursor(c);
            // The key and the paint it causes are over before the clock starts.
            shownMs(box, [&] { QTest::keyClick(box, Qt::Key_X); });
            undos.append(shownMs(box, [&] { env.editor->UndoIt(); }));
            redos.append(shownMs(box, [&] { env.editor->RedoIt(); }));
            bareSets.append(shownMs(&bare, [&] { bare.setPlainText(text); }));
        }
        const double undoMs = median(undos), redoMs = median(redos), bareSetMs = median(bareSets);
        QFile back(path);
        back.open(QIODevice::ReadOnly);
        std::printf("%lld MB document:\n", size / 1'000'000LL);
        std::printf("  open %.0f ms; QPlainTextEdit::setPlainText of the same text %.0f ms; ratio %.2f\n", openMs,
                    bareOpenMs, openMs / bareOpenMs);
        std::printf("  save %.0f ms; QSaveFile write of the same bytes %.0f ms (medians of 5); ratio %.2f; file identical: %s\n",
                    saveMs, bareSaveMs, saveMs / bareSaveMs, back.readAll() == html ? "yes" : "no");
        std::printf("  one typed key: undo %.1f ms, redo %.1f ms; QPlainTextEdit::setPlainText of the same text %.0f ms "
                    "(medians of %lld); ratios %.4f, %.4f\n",
                    undoMs, redoMs, bareSetMs, qsizetype(undos.size()), undoMs / bareSetMs, redoMs / bareSetMs);
    }
    return 0;
}
