#pragma once
// The program-wide window references. main() creates the windows in this order
// (Form1, Form2, Form3, Form4) and they live until the program ends; before that,
// and in tests that build a window alone, a reference may be null.

namespace torvenik {

class TForm1;  // main window: the route sheet
class TForm2;  // measuring overlay
class TForm3;  // about box
class TForm4;  // settings dialog (speeds, rest time, start-up map)

extern TForm1* Form1;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;

}  // namespace torvenik
