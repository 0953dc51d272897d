// Encoders of a whole frame (palette indices 0..15, rows top first) into one string
// that draws it in a terminal from the top-left cell. Used by the terminal picture
// driver; pure functions, so the tests hold them to golden outputs.
#pragma once

#include <string>
#include <vector>

// The screen scaled down to sloupcu x radku cells of two pixels each, as half
// blocks show it: sloupcu x 2*radku palette indices, rows top first. Each is the
// screen's pixel at the centre of its half cell (nearest neighbour, no blending, so
// the 16 colours stay exact).
std::vector<unsigned char> vzorkujNaBunky(const unsigned char *pix, int sirka, int vyska,
                                          int sloupcu, int radku);
// Where half blocks show a sirka x vyska screen in a terminal of sloupcu x radku
// cells of bunka_s x bunka_v pixels (0 when unknown: a cell is taken as twice as
// high as wide): the most cells that keep the screen's proportions, centred. The
// top-left cell (sloupec, radek, 0-based) and the size in cells.
struct rozvrh_bloku {
    int sloupec, radek;
    int sloupcu, radku;
};
rozvrh_bloku rozvrhniBloky(int sirka, int vyska, int sloupcu, int radku, int bunka_s, int bunka_v);
// Half blocks: two rows of pixels per cell row, sirka cells to a row (an odd last
// row is paired with black), from the cell at 0-based column od_sloupce and row
// od_radku; SGR 16 colours, or 24-bit when truecolor is 1.
std::string kodujBloky(const unsigned char *pix, int sirka, int vyska, int truecolor, int od_sloupce,
                       int od_radku);
// Sixel, scaled (nearest neighbour) to cil_sirka x cil_vyska pixels.
std::string kodujSixel(const unsigned char *pix, int sirka, int vyska, int cil_sirka,
                       int cil_vyska);
// Kitty graphics protocol, 24-bit RGB; sloupcu/radku > 0 scale the image to that many
// cells, 0 leaves it at its pixel size.
std::string kodujKitty(const unsigned char *pix, int sirka, int vyska, int sloupcu, int radku);
