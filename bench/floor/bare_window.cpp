// The floors the game is measured against, in the same run and on the same
// display: a bare SDL2 window with an OpenGL ES 2 context and an OpenAL device
// (mode `idle`: clear and present), and the same window drawing one blended,
// textured full-screen pass a frame (mode `blend`). Deliberately written
// straight against the libraries, with nothing of the engine, so it is the
// least any window of ours can cost.
//   bare_window MODE WIDTH HEIGHT FRAMES
// prints: rss_kib=N cpu_ms_per_frame=X frames=N first_frame_wall=T
#include <AL/al.h>
#include <AL/alc.h>
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Takes the number after "VmRSS:" in the kernel's status text for this process. The offset 6 is
// the length of that label; strtol skips the blanks after it and stops at the unit, so "VmRSS:
// 5120 kB" gives 5120. Returns -1 when the file or the line is absent.
long residentKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// User plus system time of the whole process, so threads started by the libraries count too, while
// time spent blocked does not. 1 s 250000 us user and 0 s 500000 us system give 1.75.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

GLuint shader(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_window idle|blend WIDTH HEIGHT FRAMES\n");
        return 2;
    }
    // Any mode word other than "blend" runs as idle.
    const bool blend = std::strcmp(argv[1], "blend") == 0;
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), frames = std::atoi(argv[4]);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    // The attributes must be set before the window is created, since SDL picks the window's pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!win) return 1;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) return 1;
    SDL_GL_SetSwapInterval(1);
    // Sound is optional: without a device both pointers stay null and the run goes on silently.
    ALCdevice* dev = alcOpenDevice(nullptr);
    ALCcontext* al = dev ? alcCreateContext(dev, nullptr) : nullptr;
    if (al) alcMakeContextCurrent(al);

    GLuint prog = 0;
    if (blend) {
        const char* vs =
            "attribute vec2 aPos; varying vec2 vUv;"
            "void main() { vUv = aPos * 0.5 + 0.5; gl_Position = vec4(aPos, 0.0, 1.0); }";
        const char* fs =
            "precision mediump float; uniform sampler2D uTex; varying vec2 vUv;"
            "void main() { gl_FragColor = texture2D(uTex, vUv); }";
        prog = glCreateProgram();
        glAttachShader(prog, shader(GL_VERTEX_SHADER, vs));
        glAttachShader(prog, shader(GL_FRAGMENT_SHADER, fs));
        // A binding takes effect only at the next link, so it comes first; 0 is the index the
        // vertex array uses below.
        glBindAttribLocation(prog, 0, "aPos");
        glLinkProgram(prog);
        glUseProgram(prog);
        // A 256 × 256 half-transparent gradient, sampled with filtering like the game's art.
        std::vector<unsigned char> px(256 * 256 * 4);
        // Red follows the column and green the row: i = 513 is column 1, row 2, giving red 1 and
        // green 2.
        for (int i = 0; i < 256 * 256; ++i) {
            px[size_t(i) * 4] = static_cast<unsigned char>(i & 255);
            px[size_t(i) * 4 + 1] = static_cast<unsigned char>(i >> 8);
            px[size_t(i) * 4 + 2] = 128;
            px[size_t(i) * 4 + 3] = 160;
        }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        // The default minifying filter needs mipmaps; with only level 0 uploaded, the texture
        // would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Corners in strip order, two triangles covering the whole viewport. The vertex shader
        // maps -1..1 to texture coordinates 0..1.
        const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        GLuint vbo = 0;
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    // Read after all setup, so only the frames are charged.
    const double cpu0 = cpuSeconds();
    double firstWall = 0;
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        // Events are drained and dropped, so a close request does not end the run; only the frame
        // count does.
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.2f, 0.4f, 0.6f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (blend) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(win);
        // Wall-clock time, unlike a steady clock's, can be compared with a start time noted by
        // another process.
        if (f == 0)
            firstWall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    // Waits for queued drawing to complete before the closing CPU reading.
    glFinish();
    const double cpu = cpuSeconds() - cpu0;
    // Memory is read while the window, context and audio device are still open, so they count. 0.6
    // s of CPU over 300 frames prints 2.000.
    std::printf("rss_kib=%ld cpu_ms_per_frame=%.3f frames=%d first_frame_wall=%.3f\n", residentKiB(),
                1000.0 * cpu / frames, frames, firstWall);
    // The context is released before it is destroyed, and the device closes only once its context
    // is gone.
    if (al) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(al);
    }
    if (dev) alcCloseDevice(dev);
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
