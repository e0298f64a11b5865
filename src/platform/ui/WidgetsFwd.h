#pragma once
// The interface widgets and the audio clip declared with the tags they are defined with, for
// headers that only hold handles or pointers to them.
namespace engine {
struct AudioClip;
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine
