#pragma once
// The printer as the print command uses it: one job of one page of text lines on the
// user's default printer, driven step by step so that each step can fail on its own.
// The real one (DefaultPrinter) draws with Qt on the CUPS default destination; tests
// give a recording one.
#include <string>

namespace torvenik {

// Why the last step failed, as far as the user can mend it.
enum class PrintFailure {
    Other,      // the page could not be made or finished
    NoPrinter,  // no default printer is set up
    Refused,    // the printer (the spooler) did not accept the job
};

class Printer {
  public:
    virtual ~Printer() = default;

    // Opens a job titled `title` (the document name the spooler lists) on the default
    // printer. False when there is no printer or the page cannot be started.
    virtual bool BeginDoc(const std::string& title) = 0;
    // Dots per inch of the page begun; positions are given in these dots.
    virtual int Resolution() const = 0;
    // The face name and size in points of the text drawn next.
    virtual void SetFont(const std::string& face, int points) = 0;
    // Draws one line of text with its top-left corner at (x, y) dots from the top-left
    // corner of the printable area. False when the page refused it.
    virtual bool TextOut(int x, int y, const std::string& text) = 0;
    // Ends the page and hands the job to the spooler. True only once the spooler has
    // accepted it; false ends the job too, with nothing sent.
    virtual bool EndDoc() = 0;
    // Cancels the job begun; nothing reaches the printer.
    virtual void Abort() = 0;
    // What went wrong in the last step that failed, for the error line.
    virtual std::string LastError() const = 0;
    // The kind of that failure, for the message the user reads.
    virtual PrintFailure LastFailure() const { return PrintFailure::Other; }
};

}  // namespace torvenik
