// The Android bridge over JNI. SDL's activity stands for the player activity:
// the application's own activity class extends SDLActivity and adds the
// methods NativeUtils calls (getWidthPixels, getHeightPixels, getPointWidth,
// getPointHeight returning float; forceOrientationLandscape/Portrait; long
// elapsedRealtime). Every call takes fresh local references and drops them
// before it returns; a Java exception is cleared and rethrown as a C++ one.
#ifdef __ANDROID__

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/AndroidBridge.h"

namespace Engine {

namespace {

// A JNIEnv is valid only on its own thread, so each bridge method fetches it anew and none stores
// it.
JNIEnv* Env() {
  return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// Belongs after each JNI call whose failure matters, before its result is used: with a Java
// exception pending, most other JNI calls are not allowed. `what` names the failed step in the C++
// exception.
void Check(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  // Cleared before the throw, so the Local destructors and whatever the catcher calls next run
  // with no Java exception pending.
  env->ExceptionClear();
  throw std::runtime_error("Android bridge: " + what + " failed");
}

// A local reference released when the scope ends.
class Local {
 public:
  // Takes over the reference, which may be null. Unwinding from Check releases it too, so no
  // method needs cleanup code of its own.
  Local(JNIEnv* env, jobject o) : _env(env), _o(o) {}
  ~Local() {
    if (_o) _env->DeleteLocalRef(_o);
  }
  // Emptying the source leaves one owner, so the reference is deleted once. Helpers such as
  // FindClass return a Local by value and rely on this.
  Local(Local&& o) noexcept : _env(o._env), _o(o._o) { o._o = nullptr; }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
  jobject get() const { return _o; }
  // Only meaningful when the reference held is a class, as from FindClass or GetObjectClass.
  jclass cls() const { return static_cast<jclass>(_o); }

 private:
  JNIEnv* _env;
  jobject _o;
};

// Takes the slash form of the name, with $ before a nested class. On a thread started in native
// code, JNI's lookup sees platform classes but not the application's, so the activity's class is
// taken from the live object with GetObjectClass instead.
Local FindClass(JNIEnv* env, const char* name) {
  Local c(env, env->FindClass(name));
  Check(env, std::string("class ") + name);
  return c;
}

// Reads a static field of type int; the "I" must match the declared type. A class or field that
// this Android version lacks ends in std::runtime_error.
int StaticInt(JNIEnv* env, const char* cls, const char* field) {
  Local c = FindClass(env, cls);
  jfieldID id = env->GetStaticFieldID(c.cls(), field, "I");
  // A missing field gives a null id and a pending exception, so this must come before the id is
  // used.
  Check(env, std::string("field ") + field);
  const int v = env->GetStaticIntField(c.cls(), id);
  Check(env, std::string("field ") + field);
  return v;
}

// A new object of the player activity's class, made with its parameterless constructor.
Local NewWorker(JNIEnv* env) {
  // SDL hands out a new local reference on each call, and the caller has to release it; Local does
  // so.
  Local activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
  Local cls(env, env->GetObjectClass(activity.get()));
  jmethodID init = env->GetMethodID(cls.cls(), "<init>", "()V");
  Check(env, "the player activity's constructor");
  // This only runs the constructor. Android has not started the object as an activity, so it
  // serves just to carry the share methods.
  Local worker(env, env->NewObject(cls.cls(), init));
  Check(env, "the player activity's constructor");
  return worker;
}

// The methods share one pattern: get the environment, find the object and its class, look up the
// method by name and signature, check, call, check again. The first check catches a method that
// does not exist, the second an exception thrown by the Java code.
class JniAndroidBridge : public AndroidBridge {
 public:
  int ApiLevel() override { return StaticInt(Env(), "android/os/Build$VERSION", "SDK_INT"); }

  float CallActivityFloat(const std::string& method) override {
    JNIEnv* env = Env();
    Local activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
    Local cls(env, env->GetObjectClass(activity.get()));
    // The signature includes the return type: "()F" finds only a method without arguments that
    // returns float, and one returning double counts as missing. Inherited methods are found as
    // well.
    jmethodID m = env->GetMethodID(cls.cls(), method.c_str(), "()F");
    Check(env, method);
    const float v = env->CallFloatMethod(activity.get(), m);
    // After a Java exception the value read above means nothing, so it is returned only once this
    // passes.
    Check(env, method);
    return v;
  }

  int64_t CallActivityLong(const std::string& method) override {
    JNIEnv* env = Env();
    Local activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
    Local cls(env, env->GetObjectClass(activity.get()));
    // J is JNI's letter for long; L starts a class name.
    jmethodID m = env->GetMethodID(cls.cls(), method.c_str(), "()J");
    Check(env, method);
    const jlong v = env->CallLongMethod(activity.get(), m);
    Check(env, method);
    return static_cast<int64_t>(v);
  }

  void CallActivityVoid(const std::string& method) override {
    JNIEnv* env = Env();
    Local activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
    Local cls(env, env->GetObjectClass(activity.get()));
    jmethodID m = env->GetMethodID(cls.cls(), method.c_str(), "()V");
    Check(env, method);
    env->CallVoidMethod(activity.get(), m);
    Check(env, method);
  }

  void PostTwitterOrFacebook(bool twitter, const std::string& message, const std::string& text,
                             const std::string& imagePath) override {
    JNIEnv* env = Env();
    Local worker = NewWorker(env);
    Local cls(env, env->GetObjectClass(worker.get()));
    // Z is the boolean, followed by three Strings in the order message, text, image path. The Java
    // method must match this exactly or the lookup fails.
    jmethodID m = env->GetMethodID(cls.cls(), "postTwitterOrFacebook",
                                   "(ZLjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    Check(env, "postTwitterOrFacebook");
    Local a(env, env->NewStringUTF(message.c_str()));
    Local b(env, env->NewStringUTF(text.c_str()));
    Local c(env, env->NewStringUTF(imagePath.c_str()));
    env->CallVoidMethod(worker.get(), m, static_cast<jboolean>(twitter), a.get(), b.get(), c.get());
    // Passing this means only that the Java call returned; the outcome of the share is not known
    // here.
    Check(env, "postTwitterOrFacebook");
  }

  void CreateChooser(const std::string& message, const std::string& imagePath) override {
    JNIEnv* env = Env();
    Local worker = NewWorker(env);
    Local cls(env, env->GetObjectClass(worker.get()));
    jmethodID m =
        env->GetMethodID(cls.cls(), "createChooser", "(Ljava/lang/String;Ljava/lang/String;)V");
    Check(env, "createChooser");
    Local a(env, env->NewStringUTF(message.c_str()));
    Local b(env, env->NewStringUTF(imagePath.c_str()));
    env->CallVoidMethod(worker.get(), m, a.get(), b.get());
    Check(env, "createChooser");
  }

  void Vibrate(int64_t msec) override {
    JNIEnv* env = Env();
    Local vibrator = Vibrator(env);
    Local cls(env, env->GetObjectClass(vibrator.get()));
    // The signature picks the overload that takes a duration; VibrateEffect asks for the same name
    // with an effect object.
    jmethodID m = env->GetMethodID(cls.cls(), "vibrate", "(J)V");
    Check(env, "vibrate(long)");
    env->CallVoidMethod(vibrator.get(), m, static_cast<jlong>(msec));
    Check(env, "vibrate(long)");
  }

  int VibrationEffectConstant(const std::string& name) override {
    // The class exists from API 26 and some constants came later, so asking on an older phone
    // throws.
    return StaticInt(Env(), "android/os/VibrationEffect", name.c_str());
  }

  void VibratePredefined(int effectId) override {
    JNIEnv* env = Env();
    Local cls = FindClass(env, "android/os/VibrationEffect");
    jmethodID make =
        env->GetStaticMethodID(cls.cls(), "createPredefined", "(I)Landroid/os/VibrationEffect;");
    Check(env, "createPredefined");
    // The Local keeps the effect alive until VibrateEffect has handed it to the service.
    Local effect(env, env->CallStaticObjectMethod(cls.cls(), make, static_cast<jint>(effectId)));
    Check(env, "createPredefined");
    VibrateEffect(env, effect.get());
  }

  void VibrateOneShot(int64_t msec, int amplitude) override {
    JNIEnv* env = Env();
    Local cls = FindClass(env, "android/os/VibrationEffect");
    jmethodID make =
        env->GetStaticMethodID(cls.cls(), "createOneShot", "(JI)Landroid/os/VibrationEffect;");
    Check(env, "createOneShot");
    Local effect(env, env->CallStaticObjectMethod(cls.cls(), make, static_cast<jlong>(msec),
                                                  static_cast<jint>(amplitude)));
    Check(env, "createOneShot");
    VibrateEffect(env, effect.get());
  }

  // SDL's haptic API does not reach the phone's vibrator; the service's plain buzz does.
  void VibrateDefault() override { Vibrate(400); }

  // ConnectivityManager.getActiveNetworkInfo() is connected (needs ACCESS_NETWORK_STATE).
  bool NetworkReachable() override {
    JNIEnv* env = Env();
    Local manager = SystemService(env, "connectivity");
    Local cls(env, env->GetObjectClass(manager.get()));
    jmethodID active =
        env->GetMethodID(cls.cls(), "getActiveNetworkInfo", "()Landroid/net/NetworkInfo;");
    Check(env, "getActiveNetworkInfo");
    Local info(env, env->CallObjectMethod(manager.get(), active));
    Check(env, "getActiveNetworkInfo");
    // Null without an exception is a regular answer: there is no active network. It has to be
    // caught before GetObjectClass, which needs a real object.
    if (!info.get()) return false;
    Local infoCls(env, env->GetObjectClass(info.get()));
    jmethodID connected = env->GetMethodID(infoCls.cls(), "isConnected", "()Z");
    Check(env, "isConnected");
    const jboolean v = env->CallBooleanMethod(info.get(), connected);
    Check(env, "isConnected");
    return v == JNI_TRUE;
  }

 private:
  // Asks the activity for a service by its Android name. Callers look up methods on the object's
  // own class, so the Object return type needs no cast.
  static Local SystemService(JNIEnv* env, const char* service) {
    Local activity(env, static_cast<jobject>(SDL_AndroidGetActivity()));
    Local cls(env, env->GetObjectClass(activity.get()));
    jmethodID get =
        env->GetMethodID(cls.cls(), "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    Check(env, "getSystemService");
    Local name(env, env->NewStringUTF(service));
    // Can stay raw until the check has passed, since a call that threw leaves no reference to
    // release.
    jobject o = env->CallObjectMethod(activity.get(), get, name.get());
    Check(env, std::string("getSystemService(\"") + service + "\")");
    return Local(env, o);
  }

  static Local Vibrator(JNIEnv* env) { return SystemService(env, "vibrator"); }

  // Borrows `effect`; the caller still owns and releases the reference.
  static void VibrateEffect(JNIEnv* env, jobject effect) {
    Local vibrator = Vibrator(env);
    Local cls(env, env->GetObjectClass(vibrator.get()));
    jmethodID m = env->GetMethodID(cls.cls(), "vibrate", "(Landroid/os/VibrationEffect;)V");
    Check(env, "vibrate(VibrationEffect)");
    env->CallVoidMethod(vibrator.get(), m, effect);
    Check(env, "vibrate(VibrationEffect)");
  }
};

}  // namespace

// The one way to this class from outside, as it sits in an unnamed namespace. The caller owns the
// bridge, and making it touches no JNI.
std::unique_ptr<AndroidBridge> MakeJniAndroidBridge() {
  return std::make_unique<JniAndroidBridge>();
}

}  // namespace Engine

#endif  // __ANDROID__
