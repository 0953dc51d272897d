// Opening a scene file: the one way every part of the program opens one.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sluzby.h"

FILE *otevriSoubor(const char *jmeno) {
    // Without blocking: a FIFO's open would wait for a writer, for ever when none
    // comes. O_NOCTTY: a terminal opened here must not become ours.
    int fd = open(jmeno, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (fstat(fd, &st) != 0 || isatty(fd)) {
        close(fd);
        return nullptr;
    }
    int prvni = EOF;   // a FIFO's first byte, read while finding out whether it has a writer
    if (S_ISFIFO(st.st_mode)) {
        // Read without waiting, 0 bytes means no writer: nothing will ever come.
        // With a writer there is a byte already, or EAGAIN until one comes.
        unsigned char b;
        ssize_t n;
        do n = read(fd, &b, 1);
        while (n < 0 && errno == EINTR);
        if (n == 0 || (n < 0 && errno != EAGAIN)) {
            close(fd);
            return nullptr;
        }
        if (n == 1) prvni = b;
    }
    // From here on the stream is read as any other: a FIFO as a pipe, waiting for
    // its writer's bytes.
    int priznaky = fcntl(fd, F_GETFL);
    if (priznaky < 0 || fcntl(fd, F_SETFL, priznaky & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    FILE *f = fdopen(fd, "r");
    if (!f) {
        close(fd);
        return nullptr;
    }
    if (S_ISFIFO(st.st_mode)) {
        if (prvni != EOF) ungetc(prvni, f);
        return f;
    }
    // A directory opens too, and reading it then fails: a stream whose first read
    // fails counts as a file that cannot be opened. Otherwise the byte is put back
    // and the stream stands at its start as if untouched.
    int c = getc(f);
    if (c == EOF && ferror(f)) {
        fclose(f);
        return nullptr;
    }
    if (c != EOF) ungetc(c, f);
    else clearerr(f);  // an empty file: its end is for the reader to find
    return f;
}
