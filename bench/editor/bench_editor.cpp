// Measures the editor's change handler, undo history memory, typing in one-line documents,
// opening, saving, undo and redo on large documents, each beside the naive way or the bare
// widget in the same run; the large document's open and save also beside the whole job as a
// plain Qt editor does it (reading and decoding, encoding and writing).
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
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>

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

// Hands the memory freed so far back to the system, so that each timed step maps the memory it
// needs afresh, as the first document after the program starts does, instead of taking over what
// the step before it freed: on a virtual machine a page fault can cost ten microseconds.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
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
        // ASCII with CR LF breaks: the program reads it as Windows-1252 and writes it back so,
        // which are the bytes UTF-8 gives too, the encoding a plain Qt editor reads and writes.
        const QByteArray html = makeHtml(size);
        const QString fileText = QString::fromLatin1(html);
        const QString text = TextBox::toDocument(fileText.chopped(2));
        QTemporaryDir files;
        const QString path = files.filePath(QStringLiteral("big.htm"));
        writeFile(path, html);
        QElapsedTimer t;

        // Opens are timed by turns, each into a fresh widget or editor window, as the first
        // document after the program starts: the bare widget given the ready text, the whole
        // job as a plain Qt editor does it, and the editor's Open.
        QVector<double> bareOpens, peerOpens, opens;
        std::unique_ptr<Env> env;
        for (int round = 0; round < (quick ? 1 : 7); ++round) {
            env.reset();
            {
                QPlainTextEdit bare;
                bare.resize(1000, 700);
                bare.show();
                releaseFreedMemory();
                t.start();
                bare.setPlainText(text);
                bareOpens.append(t.nsecsElapsed() / 1e6);
            }
            {
                QPlainTextEdit peer;
                peer.resize(1000, 700);
                peer.show();
                releaseFreedMemory();
                t.start();
                QFile file(path);
                file.open(QIODevice::ReadOnly);
                peer.setPlainText(QString::fromUtf8(file.readAll()));
                peerOpens.append(t.nsecsElapsed() / 1e6);
            }
            env = std::make_unique<Env>();
            env->dialogs.fileAnswers.push_back(path);
            releaseFreedMemory();
            t.start();
            env->editor->OpenCmd();
            opens.append(t.nsecsElapsed() / 1e6);
        }
        const double bareOpenMs = median(bareOpens), peerOpenMs = median(peerOpens), openMs = median(opens);

        // Saves are timed by turns too, so that all meet the disk in the same state.
        QVector<double> bareSaves, peerSaves, saves;
        for (int i = 0; i < (quick ? 3 : 7); ++i) {
            releaseFreedMemory();
            t.start();
            {
                QSaveFile bareSave(files.filePath(QStringLiteral("bare.htm")));
                bareSave.open(QIODevice::WriteOnly);
                bareSave.write(html);
                bareSave.commit();
            }
            bareSaves.append(t.nsecsElapsed() / 1e6);
            releaseFreedMemory();
            t.start();
            {
                QSaveFile peerSave(files.filePath(QStringLiteral("peer.htm")));
                peerSave.open(QIODevice::WriteOnly);
                peerSave.write(fileText.toUtf8());
                peerSave.commit();
            }
            peerSaves.append(t.nsecsElapsed() / 1e6);
            releaseFreedMemory();
            t.start();
            env->editor->SaveCmd();
            saves.append(t.nsecsElapsed() / 1e6);
        }
        const double bareSaveMs = median(bareSaves), peerSaveMs = median(peerSaves), saveMs = median(saves);

        // Undo and Redo of one typed key, timed by turns with the bare widget setting the whole
        // text (as Undo did), each up to the end of the paint that follows.
        QPlainTextEdit bare;
        bare.resize(1000, 700);
        bare.show();
        bare.setPlainText(text);
        QVector<double> undos, redos, bareSets;
        QRandomGenerator rng(3);
        for (int round = 0; round < (quick ? 2 : 5); ++round) {
            QPlainTextEdit *box = env->editor->Text1;
            box->setFocus();
            QTextCursor c = box->textCursor();
            c.setPosition(rng.bounded(box->document()->characterCount() - 1));
            box->setTextCursor(c);
            // The key and the paint it causes are over before the clock starts.
            shownMs(box, [&] { QTest::keyClick(box, Qt::Key_X); });
            undos.append(shownMs(box, [&] { env->editor->UndoIt(); }));
            redos.append(shownMs(box, [&] { env->editor->RedoIt(); }));
            bareSets.append(shownMs(&bare, [&] { bare.setPlainText(text); }));
        }
        const double undoMs = median(undos), redoMs = median(redos), bareSetMs = median(bareSets);
        QFile back(path);
        back.open(QIODevice::ReadOnly);
        std::printf("%lld MB document, ASCII with CR LF; by turns, medians of %lld opens and of %lld saves:\n",
                    size / 1'000'000LL, qsizetype(opens.size()), qsizetype(saves.size()));
        std::printf("  open %.0f ms; QPlainTextEdit::setPlainText of the ready text %.0f ms, ratio %.2f; whole job "
                    "(QFile::readAll, QString::fromUtf8, setPlainText) %.0f ms, ratio %.2f\n",
                    openMs, bareOpenMs, openMs / bareOpenMs, peerOpenMs, openMs / peerOpenMs);
        std::printf("  save %.0f ms; QSaveFile write of the ready bytes %.0f ms, ratio %.2f; whole job "
                    "(QString::toUtf8, QSaveFile write, commit) %.0f ms, ratio %.2f; file identical: %s\n",
                    saveMs, bareSaveMs, saveMs / bareSaveMs, peerSaveMs, saveMs / peerSaveMs,
                    back.readAll() == html ? "yes" : "no");
        std::printf("  one typed key: undo %.1f ms, redo %.1f ms; QPlainTextEdit::setPlainText of the same text %.0f ms "
                    "(medians of %lld); ratios %.4f, %.4f\n",
                    undoMs, redoMs, bareSetMs, qsizetype(undos.size()), undoMs / bareSetMs, redoMs / bareSetMs);
    }
    return 0;
}
